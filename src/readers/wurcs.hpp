// WURCS 2.0: the unique-residue decoder, the link-end operations, the reader
// and the auxiliary operations that read single links and table patterns on
// their own with the reader's link-end operations.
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

// One floating link read on its own, its candidates not narrowed: a floating
// substituent (a?|b?}*OSO/3=O/3=O) or a floating fragment (c1-a3|a6}).
struct WFloating {
  bool substituent = false;
  std::string text;  // a substituent: its positions and code, "?S"
  WEnd child;        // a fragment: the end on its root residue
  WParents parents;  // the candidate parents
};

// One definite link oriented parent first, as the auxiliary "linkage" gives it.
struct WLink {
  int32_t from = 0;
  int32_t to = 0;
  std::string linkage;  // the child's position, "-", the parent's: "1-4"
};

// Residue letters reach from a to Z when no residue list bounds them.
constexpr int32_t kWurcsLetters = 52;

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
// Whether the ends e0-e1 of a definite link must be swapped to stand parent
// first: e1 is not on its residue's anomeric carbon, and e0 is or e1 holds
// alternatives.
bool wurcs_swap_ends(const std::string& e0, const std::string& e1, const std::vector<const WResidue*>& residues);
// Reads one floating link ("head}tail") against `limit` residues. `bad_tail`
// is the message for a tail that is neither empty nor a substituent.
WFloating wurcs_floating(const std::string& link, int32_t limit, const char* bad_tail);

Record wurcs_parse(const std::string& text, const Vocab& vocab);

// The auxiliary operations on single texts.
// A residue-table pattern with 1 and 2 swapped in its backbone code, the code
// being the letters and digits after the leading "^": ^a2122h-1 gives ^a1211h-1.
std::string wurcs_invert_pattern(const std::string& pattern);
// The two ends of one definite link (a4-b1 gives a4 and b1).
std::vector<std::string> wurcs_link_ends(const std::string& link);
// Orients the two ends of a definite link. With `residues` (their anomers and
// alditol flags; they also bound the letters) the reader's rule for links
// with alternatives decides; without, only an end with alternatives is moved
// to the parent side.
WLink wurcs_orient_link(std::vector<std::string> ends, const std::vector<WResidue>* residues);
// One floating link with letters up to Z; a tail that is neither empty nor a
// substituent makes it a malformed link.
WFloating wurcs_floating_link(const std::string& link);

}  // namespace mo
