// The glycan record that every reader produces, and the decoded residue
// records that the readers memoise in the vocabulary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mo {

// A fragment whose attachment residue is uncertain.
struct Part {
  int32_t root = 0;
  std::vector<int32_t> nodes;
  std::string linkage;
  std::vector<int32_t> parents;  // empty: any residue
};

// A substituent whose carrier residue is uncertain.
struct FloatingSub {
  std::string substituent;
  std::vector<int32_t> parents;  // empty: any residue
};

struct Record {
  std::vector<std::string> mono;
  std::vector<std::string> sub;
  std::vector<std::string> linkage;
  std::vector<int32_t> edges;  // flat (parent, child) pairs, 1-based
  std::string anomer = "?1";
  bool alditol = false;
  bool inner_alditol = false;
  std::vector<Part> floating_parts;
  std::vector<FloatingSub> floating_substituents;

  // Residues that are never a child, ascending.
  std::vector<int32_t> roots() const;
};

struct WResidue {
  std::string name;
  std::string anomer;
  std::string subs;
  bool alditol = false;
};

struct LinResidue {
  std::string kind;
  std::string name;
  std::string sub;
  std::string anomer;
  bool alditol = false;
};

struct KNode {
  std::string kind;
  std::string name;
  std::string sub;
  int32_t index = 0;
};

struct GNode {
  std::string kind;
  std::string name;
  std::string sub;
  std::string anomer;
  std::string ring;
  std::string pos;
  std::vector<GNode> children;
};

}  // namespace mo
