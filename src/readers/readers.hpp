// Structure readers: one structure string in, one glycan record out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "../core/record.hpp"
#include "../core/vocab.hpp"

namespace mo {

// Reads one structure with the reader named by `parser`; every failure is a
// std::exception whose text is the input's failure reason.
Record parse_direct(const std::string& text, const std::string& parser, const Vocab& vocab);

Record pglyco_parse(const std::string& text);
void strucgp_parse(const std::string& text, Record& record, int32_t parent, int32_t depth);
Record wurcs_parse(const std::string& text, const Vocab& vocab);
Record glycoct_parse(const std::string& text, const Vocab& vocab);

// One end of a KCF edge: node number, anomer letter ("a", "b", "?" or "")
// and position text with "|" written "/".
struct KEnd {
  int32_t node = 0;
  std::string anomer;
  std::string pos;
};

Record kcf_parse(const std::string& text, const Vocab& vocab);
KEnd kcf_endpoint(const std::string& word);
// A node name as a residue (with substituent suffixes), a substituent or an
// aglycon; throws "Unknown KCF node" for anything else.
KNode kcf_node(const std::string& name, const Vocab& vocab);

// Reads the LINUCS node at `pos` and its subtree into `record` and leaves
// `pos` after the node's closing brace; `parent` is 0 for the root.
void linucs_parse(const std::string& text, size_t& pos, Record& record, int32_t parent, const Vocab& vocab,
                  int32_t depth);
// A LINUCS residue text decoded, memoised in the vocabulary.
LinResidue linucs_residue(const std::string& text, const Vocab& vocab);

}  // namespace mo
