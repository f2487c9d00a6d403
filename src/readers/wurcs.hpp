// WURCS 2.0: the unique-residue decoder, the link-end operations and the
// reader. The link-end types and operations are shared with the auxiliary
// WURCS operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../core/record.hpp"
#include "../core/vocab.hpp"

namespace mo {

// One end of a link: the residue its letter names and the text after it.
struct WEnd {
  int32_t residue = 0;
  std::string position;  // "4", "?", or alternatives joined with "/"
};

// The parent group of a floating link.
struct WParents {
  std::vector<int32_t> residues;       // each once, first-appearance order
  std::vector<std::string> positions;  // shared by every candidate, sorted
};

// A floating-fragment link, held until all links are read.
struct WFloat {
  int32_t child = 0;
  std::string child_position;
  std::vector<int32_t> candidates;
  std::vector<std::string> parent_positions;
};

// The three sections after the version and counts.
struct WSections {
  std::string residues;  // the bracket groups, brackets included
  std::string sequence;  // unique-residue numbers joined with "-"
  std::string links;     // link texts joined with "_", possibly empty
};

// Decodes one unique-residue text (without its brackets).
WResidue wurcs_decode_residue(const std::string& text, const Vocab& vocab);
// The decoder memoised in the vocabulary: successes in wurcs_cache, failure
// messages in wurcs_failures. The reference stays valid for the vocabulary's
// lifetime (the cache only grows).
const WResidue& wurcs_residue_ref(const std::string& text, const Vocab& vocab);
inline WResidue wurcs_residue(const std::string& text, const Vocab& vocab) { return wurcs_residue_ref(text, vocab); }

// The substituent code of a floating substituent's MAP text (after its "*");
// an N-sulfate is read as a sulfate.
std::string wurcs_floating_code(std::string map);

// The fast splitter: one forward scan, no regular expression.
bool wurcs_sections(const std::string& text, WSections& out);
// The regular-expression splitter, tried when the fast one refuses.
bool wurcs_sections_regex(const std::string& text, WSections& out);

int32_t wurcs_letter(char c);
WEnd wurcs_endpoint(const std::string& text, int32_t limit);
WEnd wurcs_group_endpoint(const std::string& text, int32_t limit);
bool wurcs_at_anomer(const std::vector<const WResidue*>& residues, const WEnd& end);
bool wurcs_group_at_anomer(const std::string& text, const std::vector<const WResidue*>& residues);
WParents wurcs_parents(const std::string& text, int32_t limit);
std::string wurcs_join_positions(const std::vector<std::string>& positions);
int32_t wurcs_find_root(const std::vector<int32_t>& parent, int32_t i);

Record wurcs_parse(const std::string& text, const Vocab& vocab);

}  // namespace mo
