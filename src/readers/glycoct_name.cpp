// GlycoCT residue naming: a basetype and the keys of its substituents become a
// residue name and substituent tokens, through the GlycoCT residue tables,
// a few rules for generic and partly specified residues, and a fall-back.
#include <algorithm>
#include <cstdint>

#include "../core/number.hpp"
#include "../core/text.hpp"
#include "glycoct.hpp"

namespace mo {

namespace {

const char* const kNumericRing = "^([0-9]+):([0-9]+)$";
const char* const kDeoxyHex = "^HEX-(?:[0-9]+|x):(?:[0-9]+|x)\\|6:d$";

// The parts of a basetype that a table row is compared with, worked out once
// per lookup rather than once per row. The ring's closure test may throw on an
// oversized number, so it runs only when a row first needs it.
struct BaseParts {
  std::string core;
  std::string ring;
  bool alditol;
  int closed = -1;  // unknown until asked

  explicit BaseParts(const std::string& base)
      : core(glycoct_core(base)), ring(glycoct_ring(base)), alditol(base.find("|1:aldi") != std::string::npos) {}

  bool closed_ring() {
    if (closed < 0) closed = glycoct_closed_ring(ring) ? 1 : 0;
    return closed == 1;
  }
};

bool fits(BaseParts& b, const CTMapping& row) {
  if (b.core != row.core || b.alditol != row.alditol) return false;
  if (b.ring.empty() || row.ring.empty()) return b.ring == row.ring;
  if (b.ring == row.ring) return true;
  if (b.ring.find('x') != std::string::npos || row.ring.find('x') != std::string::npos) return true;
  if (!b.closed_ring() || !glycoct_closed_ring(row.ring)) return false;
  return b.ring.substr(0, b.ring.find(':')) == row.ring.substr(0, row.ring.find(':'));
}

std::string exact_in(BaseParts& b, const std::vector<std::string>& sorted, const std::vector<CTMapping>& table) {
  for (const CTMapping& row : table)
    if (fits(b, row) && row.sub_keys == sorted) return row.name;
  return "";
}

const std::vector<CTMapping>& table_of(const BaseParts& b) {
  return b.alditol ? glycoct_alditol_entries : glycoct_entries;
}

// The sort key of a token: its lowest leading position, 999 when it has none
// or only "?", and at most 999.
int32_t position_key(const std::string& token) {
  Strings m = match(token, "^([?0-9/]+)");
  if (m.empty() || m[1] == "?") return 999;
  int32_t key = 999;
  for (const std::string& piece : split(m[1], '/', true)) key = std::min(key, read_int(piece, "GlycoCT substituent position"));
  return key;
}

// "dglc" followed later on the same line by "6:a"; a plain scan does what the
// pattern dglc.*6:a does without its cost on long texts.
bool glucuronic(const std::string& base) {
  size_t start = 0;
  while (start <= base.size()) {
    size_t stop = base.find_first_of("\r\n", start);
    if (stop == std::string::npos) stop = base.size();
    size_t g = base.find("dglc", start);
    if (g != std::string::npos && g + 4 <= stop) {
      size_t a = base.find("6:a", g + 4);
      if (a != std::string::npos && a + 3 <= stop) return true;
    }
    start = stop + 1;
  }
  return false;
}

// Whether the sorted keys hold every key of `wants`, as many times as `wants`
// lists it.
bool covers(const std::vector<std::string>& sorted, const std::vector<std::string>& wants) {
  for (const std::string& want : wants) {
    const size_t need = static_cast<size_t>(std::count(wants.begin(), wants.end(), want));
    auto range = std::equal_range(sorted.begin(), sorted.end(), want);
    if (static_cast<size_t>(range.second - range.first) < need) return false;
  }
  return true;
}

// The keys in their order less the first occurrence of each key of `wants`
// (the first two of a key it lists twice), as erasing them one by one would
// leave them.
std::vector<std::string> without_first(const std::vector<std::string>& keys, const std::vector<std::string>& wants) {
  std::vector<size_t> left;  // per want: how many of its key remain to drop
  for (const std::string& want : wants) left.push_back(static_cast<size_t>(std::count(wants.begin(), wants.end(), want)));
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const std::string& key : keys) {
    auto it = std::find(wants.begin(), wants.end(), key);
    if (it != wants.end() && left[static_cast<size_t>(it - wants.begin())] > 0) {
      --left[static_cast<size_t>(it - wants.begin())];
      continue;
    }
    out.push_back(key);
  }
  return out;
}

std::string key_piece(const std::string& key, size_t n) {
  Strings pieces = split(key, '\r', true);
  return n < pieces.size() ? pieces[n] : std::string();
}

}  // namespace

std::string glycoct_core(const std::string& base) {
  auto span = glycoct_ring_span(base);
  if (span.first == std::string::npos) return base;
  return base.substr(0, span.first) + base.substr(span.second);
}

bool glycoct_closed_ring(const std::string& ring) {
  Strings m = match(ring, kNumericRing);
  if (m.empty()) return false;
  int32_t s = read_int(m[1], "GlycoCT ring position");
  int32_t e = read_int(m[2], "GlycoCT ring position");
  return s == 3 || s == 4 ? e != 1 : e != 0;
}

bool glycoct_matches(const std::string& base, const CTMapping& row) {
  BaseParts b(base);
  return fits(b, row);
}

std::string glycoct_exact(const std::string& base, const std::vector<std::string>& keys,
                          const std::vector<CTMapping>& table) {
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  BaseParts b(base);
  return exact_in(b, sorted, table);
}

std::string glycoct_furanose(const std::string& name, const std::string& base, const Vocab& vocab) {
  Strings m = match(glycoct_ring(base), kNumericRing);
  if (m.empty()) return name;
  if (read_int(m[2], "GlycoCT ring position") - read_int(m[1], "GlycoCT ring position") != 3) return name;
  auto it = vocab.furanose_names.find(name);
  return it == vocab.furanose_names.end() ? name : it->second;
}

std::string glycoct_sub_code(const std::string& name) {
  static const std::pair<const char*, const char*> codes[] = {
      {"sulfate", "S"},  {"n-acetyl", "NAc"}, {"n-glycolyl", "NGc"},
      {"acetyl", "Ac"},  {"methyl", "Me"},    {"amino", "N"},
      {"phosphate", "P"}, {"phospho-ethanolamine", "PEtn"}, {"diphospho-ethanolamine", "PPEtn"},
  };
  for (const auto& c : codes)
    if (name == c.first) return c.second;
  return name;
}

bool position_order(const std::string& a, const std::string& b) {
  int32_t ka = position_key(a), kb = position_key(b);
  return ka != kb ? ka < kb : a < b;
}

std::string glycoct_sub_tokens(const std::vector<std::string>& keys) {
  std::vector<std::pair<int32_t, std::string>> tokens;
  tokens.reserve(keys.size());
  for (const std::string& key : keys) {
    Strings pieces = split(key, '\r', true);
    if (pieces.size() != 3) fail("Invalid GlycoCT substituent token");
    tokens.emplace_back(0, glycoct_pos(pieces[1]) + glycoct_sub_code(pieces[0]));
  }
  // A lone token is never compared, so its position is never read.
  if (tokens.size() > 1)
    for (auto& t : tokens) t.first = position_key(t.second);
  std::stable_sort(tokens.begin(), tokens.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i) out += ',';
    out += tokens[i].second;
  }
  return out;
}

bool is_plain_hex(const std::string& base) {
  return has(base, "^HEX-(?:[0-9]+|x):(?:[0-9]+|x)(?:\\|6:d)?$");
}

bool has_sub_key(const std::vector<std::string>& keys, const std::string& name, const std::string& pos) {
  for (const std::string& key : keys) {
    Strings pieces = split(key, '\r', true);
    if (pieces.size() >= 2 && pieces[0] == name && pieces[1] == pos) return true;
  }
  return false;
}

std::vector<std::string> drop_sub_keys(const std::vector<std::string>& keys, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& key : keys)
    if (key_piece(key, 0) != name) out.push_back(key);
  return out;
}

std::string glycoct_base(const std::string& base) {
  BaseParts b(base);
  if (!b.alditol && b.ring == "0:0")
    fail("Open-chain GlycoCT residues without an alditol modification are not representable.");
  for (const CTMapping& row : table_of(b))
    if (row.sub_keys.empty() && fits(b, row)) return row.name;
  if (b.alditol) return "Unk";
  if (has(base, kDeoxyHex)) return "dHex";
  if (has(base, "^HEX-(?:[0-9]+|x):(?:[0-9]+|x)\\|6:a$")) return "HexA";
  if (is_plain_hex(base)) return "Hex";
  if (has(base, "^PEN-(?:[0-9]+|x):(?:[0-9]+|x)$")) return "Pen";
  Strings pieces = split(base, '-', true);
  if (pieces.size() < 2) return "Unk";
  static const std::pair<const char*, const char*> stems[] = {
      {"dglc", "Glc"}, {"dgal", "Gal"}, {"dman", "Man"}, {"dxyl", "Xyl"},
      {"glc", "Glc"},  {"gal", "Gal"},  {"man", "Man"},  {"xyl", "Xyl"},
  };
  for (const auto& s : stems)
    if (pieces[0].find(s.first) != std::string::npos) return s.second;
  if (glucuronic(base)) return "GlcA";
  if (pieces[1] == "HEX") return "Hex";
  if (pieces[1] == "PEN") return "Pen";
  return "Unk";
}

std::pair<std::string, std::string> glycoct_mono_name(const std::string& base, const std::vector<std::string>& keys,
                                                      const Vocab& vocab) {
  BaseParts b(base);
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  std::string name;
  if (b.alditol) name = exact_in(b, sorted, glycoct_alditol_entries);
  if (name.empty()) name = exact_in(b, sorted, glycoct_entries);
  if (!name.empty()) return {glycoct_furanose(name, base, vocab), ""};

  if (has_sub_key(keys, "n-sulfate", "2")) {
    std::string stem = glycoct_furanose(glycoct_base(base), base, vocab);
    if (stem != "Unk") {
      std::string rest = glycoct_sub_tokens(drop_sub_keys(keys, "n-sulfate"));
      return {stem == "Hex" ? "HexN" : stem + "N", rest.empty() ? "2S" : "2S," + rest};
    }
  }

  const bool deoxy = has(base, kDeoxyHex);
  const bool plain = is_plain_hex(base);
  if (plain && !deoxy && has_sub_key(keys, "amino", "2")) {
    std::vector<std::string> rest = keys;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      Strings pieces = split(*it, '\r', true);
      if (pieces.size() >= 2 && pieces[0] == "amino" && pieces[1] == "2") {
        rest.erase(it);
        break;
      }
    }
    return {"HexN", glycoct_sub_tokens(rest)};
  }
  if (plain && has_sub_key(keys, "n-acetyl", "2"))
    return {deoxy ? "dHexNAc" : "HexNAc", glycoct_sub_tokens(drop_sub_keys(keys, "n-acetyl"))};

  if (base == "NON-2:6|1:a|2:keto|3:d") {
    const bool ac = has_sub_key(keys, "n-acetyl", "5");
    const bool gc = has_sub_key(keys, "n-glycolyl", "5");
    if (ac != gc)
      return ac ? std::make_pair(std::string("Neu5Ac"), glycoct_sub_tokens(drop_sub_keys(keys, "n-acetyl")))
                : std::make_pair(std::string("Neu5Gc"), glycoct_sub_tokens(drop_sub_keys(keys, "n-glycolyl")));
  }

  // The row that accounts for the most substituents, the first on ties. A
  // row's keys are counted in the sorted keys by binary search, so each row
  // costs its own size times log n rather than a pass over the keys.
  const CTMapping* best = nullptr;
  for (const CTMapping& row : table_of(b)) {
    const size_t k = row.sub_keys.size();
    if (k <= (best ? best->sub_keys.size() : 0) || k >= keys.size() || !fits(b, row)) continue;
    if (covers(sorted, row.sub_keys)) best = &row;
  }
  if (best)
    return {glycoct_furanose(best->name, base, vocab), glycoct_sub_tokens(without_first(keys, best->sub_keys))};

  return {glycoct_furanose(glycoct_base(base), base, vocab), glycoct_sub_tokens(keys)};
}

}  // namespace mo
