// GlycoCT block parser: RES and LIN lines, and the attachment lines of a UND
// block. It keeps the GlycoCT texts as written and resolves nothing; lines
// that it cannot use are skipped, except a residue line with a colon.
#include <string_view>
#include <unordered_map>

#include "../core/chars.hpp"
#include "../core/number.hpp"
#include "../core/text.hpp"
#include "glycoct.hpp"

namespace mo {

namespace {

// Steps over a run of digits from `i`; returns the index after it.
size_t skip_digits(std::string_view s, size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

// After a hyphen at `h`: a single x or a run of digits, then ':'. Returns the
// index of that colon, or npos.
size_t ring_start(std::string_view s, size_t h) {
  size_t i = h + 1;
  if (i < s.size() && s[i] == 'x') {
    ++i;
  } else {
    size_t j = skip_digits(s, i);
    if (j == i) return std::string::npos;
    i = j;
  }
  return i < s.size() && s[i] == ':' ? i : std::string::npos;
}

// The anomeric carbon: the x or digits of the first hyphen that starts
// "x:" or "<digits>:".
std::string anomeric_carbon(std::string_view t) {
  for (size_t h = t.find('-'); h != std::string::npos; h = t.find('-', h + 1)) {
    size_t colon = ring_start(t, h);
    if (colon != std::string::npos) return std::string(t.substr(h + 1, colon - h - 1));
  }
  return "";
}

// The number at the start of a short piece of digits (read through a
// std::string that stays in its inline buffer).
int32_t read_id(std::string_view digits, const char* what) { return read_int(std::string(digits), what); }

struct BlockReader {
  CBlock block;
  std::unordered_map<int32_t, size_t> where;  // RES number -> index in residues

  // The line's pieces are views into it; only the basetype is copied out.
  void residue(std::string_view line) {
    std::string_view head, rest;
    Strings m;  // the pieces of a line with a line break inside, which own their text
    char type = 0;
    if (line.find_first_of("\r\n") == std::string::npos) {
      size_t colon = line.find(':');
      if (colon != std::string::npos && colon > 0 && (line[colon - 1] == 'b' || line[colon - 1] == 's')) {
        head = line.substr(0, colon - 1);
        type = line[colon - 1];
        rest = line.substr(colon + 1);
      }
    } else {
      m = match(std::string(line), "^([^:]*)([bs]):(.*)$");
      if (!m.empty()) {
        head = m[1];
        type = m[2][0];
        rest = m[3];
      }
    }
    if (!type) {
      if (line.find(':') != std::string::npos) fail("Invalid GlycoCT residue");
      return;
    }
    size_t d = 0;
    while (d < head.size() && !is_digit(head[d])) ++d;
    if (d == head.size()) return;
    CResidue r;
    r.id = read_id(head.substr(d, skip_digits(head, d) - d), "GlycoCT residue ID");
    if (type == 'b') {
      r.kind = "mono";
      if (!rest.empty() && std::string_view("abxo").find(rest[0]) != std::string::npos) {
        r.anomer.assign(1, rest[0]);
        if (rest.size() > 1 && rest[1] == '-') rest.remove_prefix(2);
      }
      r.carbon = anomeric_carbon(rest);
      r.alditol = rest.find("|1:aldi") != std::string::npos;
    } else {
      r.kind = "sub";
    }
    r.base.assign(rest.data(), rest.size());
    auto it = where.find(r.id);
    if (it != where.end()) {
      block.residues[it->second] = std::move(r);
    } else {
      where.emplace(r.id, block.residues.size());
      block.residues.push_back(std::move(r));
    }
  }

  // n:p[do](pp+cp)c... ; anything off this form skips the line.
  void linkage(std::string_view line) {
    size_t i = skip_digits(line, 0);
    if (i == 0 || i == line.size() || line[i] != ':') return;
    size_t p0 = ++i;
    i = skip_digits(line, i);
    if (i == p0) return;
    const std::string_view parent = line.substr(p0, i - p0);
    if (i < line.size() && (line[i] == 'd' || line[i] == 'o')) ++i;
    if (i >= line.size() || line[i] != '(') return;
    ++i;
    std::string parent_pos = glycoct_positions(line, i);
    if (parent_pos.empty() || i >= line.size() || line[i] != '+') return;
    ++i;
    std::string child_pos = glycoct_positions(line, i);
    if (child_pos.empty() || i >= line.size() || line[i] != ')') return;
    size_t c0 = ++i;
    i = skip_digits(line, i);
    if (i == c0) return;
    CEdge e;
    e.parent = read_id(parent, "GlycoCT parent residue ID");
    e.child = read_id(line.substr(c0, i - c0), "GlycoCT child residue ID");
    e.parent_pos = std::move(parent_pos);
    e.child_pos = std::move(child_pos);
    block.edges.push_back(std::move(e));
  }
};

}  // namespace

std::string glycoct_positions(std::string_view text, size_t& cursor) {
  const size_t start = cursor;
  if (cursor >= text.size()) return "";
  if (text[cursor] == '-' && ++cursor >= text.size()) return "";
  size_t end = skip_digits(text, cursor);
  if (end == cursor) return "";
  cursor = end;
  while (cursor < text.size() && text[cursor] == '|') {
    if (++cursor >= text.size()) return "";
    end = skip_digits(text, cursor);
    if (end == cursor) return "";
    cursor = end;
  }
  return std::string(text.substr(start, cursor - start));
}

std::pair<size_t, size_t> glycoct_ring_span(const std::string& base) {
  for (size_t h = base.find('-'); h != std::string::npos; h = base.find('-', h + 1)) {
    size_t colon = ring_start(base, h);
    if (colon == std::string::npos) continue;
    size_t i = colon + 1;
    if (i < base.size() && base[i] == 'x') return {h, i + 1};
    size_t end = skip_digits(base, i);
    if (end > i) return {h, end};
  }
  return {std::string::npos, std::string::npos};
}

std::string glycoct_ring(const std::string& base) {
  auto span = glycoct_ring_span(base);
  if (span.first == std::string::npos) return "";
  return base.substr(span.first + 1, span.second - span.first - 1);
}

std::string glycoct_pos(const std::string& pos) {
  if (pos == "-1") return "?";
  std::string out = pos;
  for (char& c : out)
    if (c == '|') c = '/';
  return out;
}

size_t glycoct_subtree_text(std::string_view line) {
  constexpr std::string_view label = "SubtreeLinkageID";
  if (line.substr(0, label.size()) != label) return std::string::npos;
  const size_t i = skip_digits(line, label.size());
  if (i == label.size() || i == line.size() || line[i] != ':') return std::string::npos;
  return i + 1;
}

CBlock glycoct_block(const std::vector<std::string>& lines, int und) {
  return glycoct_block_views(std::vector<std::string_view>(lines.begin(), lines.end()), und);
}

CBlock glycoct_block_views(const std::vector<std::string_view>& lines, int und) {
  enum Section { kNone, kRes, kLin } section = kNone;
  int res_headers = 0, lin_headers = 0, parent_lines = 0, subtree_lines = 0;
  BlockReader reader;
  CBlock& block = reader.block;
  block.residues.reserve(lines.size());
  block.edges.reserve(lines.size());
  for (const std::string_view line : lines) {
    if (und) {
      if (line.substr(0, 10) == "ParentIDs:") {
        ++parent_lines;
        for (const std::string& piece : split(std::string(line.substr(10)), '|', true)) {
          if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos)
            fail("Invalid UND parent IDs");
          block.und_parents.push_back(read_int(piece, "GlycoCT UND parent ID"));
        }
        continue;
      }
      const size_t text = glycoct_subtree_text(line);
      if (text != std::string::npos) {
        ++subtree_lines;
        Strings m = match(std::string(line.substr(text)),
                          "^[a-z]?\\((-?[0-9]+(?:\\|[0-9]+)*)\\+(-?[0-9]+(?:\\|[0-9]+)*)\\)[a-z]?$");
        if (m.empty() || m[2].find('|') != std::string::npos) fail("Invalid UND attachment");
        block.und_parent_pos = m[1];
        block.und_child_pos = m[2];
        continue;
      }
    }
    if (line == "RES") {
      section = kRes;
      ++res_headers;
    } else if (line == "LIN") {
      section = kLin;
      ++lin_headers;
    } else if (section == kRes) {
      reader.residue(line);
    } else if (section == kLin) {
      reader.linkage(line);
    }
  }
  if (res_headers != 1 || lin_headers > 1) fail("Invalid GlycoCT sections");
  if (und && (parent_lines != 1 || subtree_lines != 1 || block.und_parents.empty())) fail("Invalid UND metadata");
  return std::move(reader.block);
}

}  // namespace mo
