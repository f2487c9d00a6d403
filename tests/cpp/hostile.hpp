// Inputs whose size grows with a count k in shapes that once cost quadratic
// time or memory: many links, many alternatives, many substituents. Shared by
// the tests and the bench program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hostile {

// Appends k copies of s, reserving the full length first so the loop does not reallocate; k of 0
// gives "".
inline std::string repeat(const std::string& s, size_t k) {
  std::string out;
  out.reserve(s.size() * k);
  for (size_t i = 0; i < k; ++i) out += s;
  return out;
}

// Writes before, the number and after for each i from `from` to `to` inclusive, with sep only
// between items: numbered("a", "", 1, 3, "|") gives "a1|a2|a3". When to is below from, the result
// is empty.
inline std::string numbered(const std::string& before, const std::string& after, size_t from, size_t to,
                            const std::string& sep) {
  std::string out;
  for (size_t i = from; i <= to; ++i) {
    if (i > from) out += sep;
    out += before + std::to_string(i) + after;
  }
  return out;
}

// The single residue kind that every WURCS shape below uses.
const std::string kWurcsHexose = "a2122h-1b_1-5";

// One hostile input: make(k) builds the text for a given k, and kind names which parser or
// converter reads it.
struct Shape {
  const char* name;
  const char* kind;  // a parser name, or "convert:" and a converter name
  std::function<std::string(size_t)> make;
};

inline std::vector<Shape> shapes() {
  return {
      // Every antenna may list every core residue: the output is sized first.
      {"gwb_antennae", "convert:gwb",
       [](size_t k) {
         // For k = 1 this gives "freeEnd--?b1D-Glc,p(--6b1D-Gal,p)}(--?S)--?b1D-Gal,p". The k
         // opening parentheses nest the Gal branches, and the k sulfates follow the "}".
         return "freeEnd--?b1D-Glc,p" + repeat("(", k) + repeat("--6b1D-Gal,p)", k) + "}" + repeat("(", k) +
                repeat("--?S)", k) + "--?b1D-Gal,p";
       }},
      {"wurcs_float_per_residue", "wurcs",
       [](size_t k) {
         // Gives k residues of the one kind and k linkages, each ending in "}". For k = 2 the body
         // is "1-1/b1-a?}_b1-a?}".
         return "WURCS=2.0/1," + std::to_string(k) + "," + std::to_string(k) + "/[" + kWurcsHexose + "]/" +
                repeat("1-", k - 1) + "1" + "/" +
                repeat("b1-a?}_", k - 1) + "b1-a?}";
       }},
      {"wurcs_floating_sub_parents", "wurcs",
       [](size_t k) {
         // One residue whose substituent lists k alternative positions, a1|a2|…|ak.
         return "WURCS=2.0/1,1,1/[" + kWurcsHexose + "]/1/" + numbered("a", "", 1, k, "|") + "}*OSO/3=O/3=O";
       }},
      {"wurcs_float_parents", "wurcs",
       [](size_t k) {
         // Two residues joined by one linkage whose parent side lists k alternative positions.
         return "WURCS=2.0/1,2,1/[" + kWurcsHexose + "]/1-1/b1-" + numbered("a", "", 1, k, "|") + "}";
       }},
      {"kcf_node_suffixes", "kcf",
       [](size_t k) { return "ENTRY x Glycan\nNODE 1\n 1 Gal" + numbered("", "S", 1, k, "") + " 0 0\n///\n"; }},
      {"kcf_sub_edges_descending", "kcf",
       [](size_t k) {
         // Gives k edges, each joining node 2 to node 1, with positions running k, k-1, …, 1 so
         // that each is lower than the one before.
         std::string text = "ENTRY x Glycan\nNODE 2\n 1 Gal 0 0\n 2 S 0 0\nEDGE " + std::to_string(k) + "\n";
         for (size_t i = 1; i <= k; ++i) text += " " + std::to_string(i) + " 2 1:" + std::to_string(k + 1 - i) + "\n";
         return text + "///\n";
       }},
      // After a token beginning with ":" the residue's list is kept in order
      // edge by edge; descending positions each land at its front.
      {"kcf_sub_edges_after_colon", "kcf",
       [](size_t k) {
         // The header counts k + 1 edges: the "1::" edge comes first, then the same k descending
         // edges as above.
         std::string text = "ENTRY x Glycan\nNODE 2\n 1 Gal 0 0\n 2 S 0 0\nEDGE " + std::to_string(k + 1) +
                            "\n 0 2 1::\n";
         for (size_t i = 1; i <= k; ++i) text += " " + std::to_string(i) + " 2 1:" + std::to_string(k + 1 - i) + "\n";
         return text + "///\n";
       }},
      {"compact_modifier_runs", "convert:iupac_compact",
       [](size_t k) { return repeat("(6S)Galb1-4", k) + "Glcb"; }},
      {"compact_modifier_stack", "convert:iupac_compact", [](size_t k) { return repeat("(6S)", k) + "Gal"; }},
      {"glycoct_und_fragments", "glycoct",
       [](size_t k) {
         // Two linked residues, then k UND fragments, each hanging one more galactose from residue
         // 1 or 2. Fragment i holds residue i + 2, so the ids continue after the core.
         std::string text = "RES\n1b:b-dglc-HEX-1:5\n2b:b-dgal-HEX-1:5\nLIN\n1:1o(4+1)2d\nUND\n";
         for (size_t i = 1; i <= k; ++i)
           text += "UND" + std::to_string(i) + ":100.0:100.0\nParentIDs:1|2\nSubtreeLinkageID1:o(-1+1)d\nRES\n" +
                   std::to_string(i + 2) + "b:b-dgal-HEX-1:5\n";
         return text;
       }},
      {"glycoct_und_substituents", "glycoct",
       [](size_t k) {
         // The same k fragments as above, except that each one is a sulfate substituent joined by
         // an "n" linkage.
         std::string text = "RES\n1b:b-dglc-HEX-1:5\n2b:b-dgal-HEX-1:5\nLIN\n1:1o(4+1)2d\nUND\n";
         for (size_t i = 1; i <= k; ++i)
           text += "UND" + std::to_string(i) + ":100.0:100.0\nParentIDs:1|2\nSubtreeLinkageID1:o(-1+1)n\nRES\n" +
                   std::to_string(i + 2) + "s:sulfate\n";
         return text;
       }},
      {"glycoct_parent_ids", "glycoct",
       [](size_t k) {
         // A chain of k glucoses with i linked 1-4 to i + 1. One UND sulfate, numbered k + 1,
         // lists all k residues as its possible parents.
         std::string text = "RES\n" + numbered("", "b:b-dglc-HEX-1:5", 1, k, "\n") + "\nLIN\n";
         for (size_t i = 1; i < k; ++i)
           text += std::to_string(i) + ":" + std::to_string(i) + "o(4+1)" + std::to_string(i + 1) + "d\n";
         return text + "UND\nUND1:100.0:100.0\nParentIDs:" + numbered("", "", 1, k, "|") +
                "\nSubtreeLinkageID1:o(-1+1)n\nRES\n" + std::to_string(k + 1) + "s:sulfate\n";
       }},
      // One glucose carrying k sulfates and, last, the N-acetyl that names it;
      // the rows for Glc with two substituents are tried against them all.
      {"glycoct_many_substituents", "glycoct",
       [](size_t k) {
         // Ids 2 to k + 1 are sulfates at position 6, and id k + 2 is the N-acetyl at position 2.
         // For k = 1 the LIN lines are "1:1o(6+1)2n" and "2:1d(2+1)3n".
         std::string res = "RES\n1b:b-dglc-HEX-1:5\n", lin = "LIN\n";
         for (size_t i = 2; i <= k + 2; ++i) {
           res += std::to_string(i) + (i <= k + 1 ? "s:sulfate\n" : "s:n-acetyl\n");
           lin += std::to_string(i - 1) + ":1" + (i <= k + 1 ? "o(6+1)" : "d(2+1)") + std::to_string(i) + "n\n";
         }
         return res + lin;
       }},
      {"strucgp_repeated_marker", "strucgp", [](size_t k) { return "A2" + repeat("B", k) + "ba"; }},
      {"short_suffixes", "convert:iupac_short", [](size_t k) { return "Gal" + repeat("6S", k) + "b-"; }},
      {"compact_suffixes", "convert:iupac_compact", [](size_t k) { return "Neu5Ac" + repeat("5Ac", k) + "X"; }},
      {"linucs_substituents", "linucs",
       [](size_t k) { return "[][b-D-Glcp]{" + repeat("[(6+1)][S]{}", k) + "}"; }},
      {"glycam_substituents", "convert:glycam_iupac", [](size_t k) { return "DGalp" + repeat("[6S]", k) + "b1-4DGlcpb1-OH"; }},
  };
}

}  // namespace hostile
