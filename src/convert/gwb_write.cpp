// Writes a GlycoWorkbench tree as IUPAC-condensed text. Substituent, deoxy and
// ulosonic children are folded into their residue's name; the uncertain
// antennae become {...} blocks in front of the core, each naming the core
// residues that still have a free position for it when that is not obvious.
#include <map>
#include <utility>

#include "../core/text.hpp"
#include "gwb.hpp"

namespace mo {

namespace {

// A linked residue's anomer, or its unknown letter with the name's anomeric
// carbon.
void append_anomer(const GNode& node, const Vocab& vocab, std::string& out) {
  if (node.anomer.empty()) {
    out += '?';
    out += vocab.pos(node.name);
  } else {
    out += node.anomer;
  }
}

// Positions 1 to 9 as bits; only a child at one single position occupies it.
unsigned occupied(const GNode& node) {
  unsigned mask = 0;
  for (const GNode& child : node.children)
    if (child.pos.size() == 1 && child.pos[0] >= '1' && child.pos[0] <= '9') mask |= 1u << (child.pos[0] - '0');
  return mask;
}

}  // namespace

void gwb_write(const GNode& node, const Vocab& vocab, bool root, bool reduced, std::string& out) {
  if (node.kind != "mono" || (node.ring == "o" && !(root && reduced))) fail("Invalid GlycoWorkbench root");
  std::string name = node.name;
  std::string suffix;
  bool deoxy = false, ulosonic = false;
  std::vector<const GNode*> written;
  for (const GNode& child : node.children) {
    if (child.kind == "sub") {
      if (!child.children.empty()) fail("Nonterminal substituent");
      suffix += child.pos;
      suffix += child.sub;
    } else if (child.kind == "deoxy") {
      if (deoxy || !child.children.empty() || name != "Hex" || child.pos != "6") fail("Unsupported deoxy modification");
      deoxy = true;
      name = "dHex";
    } else if (child.kind == "ulosonic") {
      if (ulosonic || !child.children.empty() || (name != "Fru" && name != "Kdn") || child.pos != "2")
        fail("Unsupported ulosonic modification");
      ulosonic = true;
      // A ketose whose anomeric carbon carries the ulosonic mark is written
      // as a reduced end.
      if (name == "Fru") reduced = true;
    } else {
      written.push_back(&child);
    }
  }

  for (size_t i = 0; i < written.size(); ++i) {
    const GNode& child = *written[i];
    if (i) out += '[';
    gwb_write(child, vocab, false, false, out);
    out += '(';
    append_anomer(child, vocab, out);
    out += '-';
    out += child.pos;
    out += ')';
    if (i) out += ']';
  }
  out += name;
  out += suffix;
  if (!root) return;
  if (reduced) {
    out += "-ol(?";
    out += vocab.pos(name);
    out += '-';
  } else if (!node.anomer.empty()) {
    out += '(';
    out += node.anomer;
    out += '-';
  }
}

void gwb_monos(const GNode& node, std::vector<const GNode*>& list) {
  if (node.kind != "mono") return;
  for (const GNode& child : node.children)
    if (child.kind == "mono") gwb_monos(child, list);
  list.push_back(&node);
}

std::string gwb_antennae(const GNode& root, const std::string& core_text, const std::vector<GNode>& antennae,
                         const Vocab& vocab) {
  // The antennae's residues are numbered first, in antenna order.
  size_t total = 0, with_residues = 0;
  std::vector<const GNode*> list;
  for (const GNode& antenna : antennae) {
    list.clear();
    gwb_monos(antenna, list);
    total += list.size();
    if (!list.empty()) ++with_residues;
  }
  std::vector<const GNode*> core;
  gwb_monos(root, core);
  std::vector<unsigned> taken(core.size());
  for (size_t j = 0; j < core.size(); ++j) taken[j] = occupied(*core[j]);

  // Antennae with the same positions have the same candidates: each
  // distinct position set is worked out once. Key: digit bits, bit 0 for "?".
  // Every antenna may list every core residue, so the text can grow with the
  // product of the two counts: it is measured before any list is written.
  struct Candidates {
    unsigned key = 0;
    size_t count = 0;
    size_t length = 0;  // of the comma-joined numbers
    std::string numbers;
  };
  std::map<unsigned, Candidates> known;
  auto digits = [](size_t v) {
    size_t d = 1;
    for (; v >= 10; v /= 10) ++d;
    return d;
  };

  struct Block {
    std::string text;
    Candidates* parents = nullptr;  // null when the parents are obvious
  };
  std::vector<Block> blocks;
  blocks.reserve(antennae.size());
  size_t size = core_text.size();
  for (const GNode& antenna : antennae) {
    unsigned key = 0;
    for (char c : antenna.pos) {
      if (c >= '1' && c <= '9') key |= 1u << (c - '0');
      if (c == '?') key |= 1u;
    }
    auto found = known.find(key);
    if (found == known.end()) {
      Candidates c;
      c.key = key;
      for (size_t j = 0; j < core.size(); ++j) {
        if (!(key & 1u) && !(key & ~taken[j])) continue;
        c.length += (c.count++ ? 1 : 0) + digits(total + j + 1);
      }
      found = known.emplace(key, std::move(c)).first;
    }
    Candidates& parents = found->second;
    if (parents.count == 0) fail("No feasible uncertain antenna parent");
    const bool obvious = parents.count == core.size() && with_residues == (antenna.kind == "mono" ? 1u : 0u);

    Block block;
    if (antenna.kind == "sub") {
      if (!antenna.children.empty()) fail("Nonterminal floating substituent");
      block.text = antenna.pos + antenna.sub;
    } else if (antenna.kind == "mono") {
      gwb_write(antenna, vocab, false, false, block.text);
      block.text += '(';
      append_anomer(antenna, vocab, block.text);
      block.text += '-';
      block.text += antenna.pos;
      block.text += ')';
    } else {
      fail("Invalid floating modification");
    }
    size += block.text.size() + 2 + (obvious ? 0 : 1 + parents.length);
    if (!obvious) block.parents = &parents;
    blocks.push_back(std::move(block));
  }
  if (size > kGwbMaxOutput) fail("GlycoWorkbench result too long");

  std::string prefix;
  prefix.reserve(size);
  for (Block& block : blocks) {
    prefix += '{';
    prefix += block.text;
    if (block.parents) {
      Candidates& parents = *block.parents;
      if (parents.numbers.empty()) {
        parents.numbers.reserve(parents.length);
        for (size_t j = 0; j < core.size(); ++j) {
          if (!(parents.key & 1u) && !(parents.key & ~taken[j])) continue;
          if (!parents.numbers.empty()) parents.numbers += ',';
          parents.numbers += std::to_string(total + j + 1);
        }
      }
      prefix += '|';
      prefix += parents.numbers;
    }
    prefix += '}';
  }
  prefix += core_text;
  return prefix;
}

}  // namespace mo
