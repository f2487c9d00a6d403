// GlycoWorkbench sequences to IUPAC-condensed text. The reader builds a tree
// of GNode values from the "--"-linked residue tokens; the writer folds the
// substituent, deoxy and ulosonic nodes into residue names and writes the tree,
// with any uncertain antennae or floating substituents as leading {...} blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../core/vocab.hpp"

namespace mo {

// The deepest residue the reader accepts; the core's root is depth 0 and the
// roots of uncertain antennae are depth 1. It bounds the recursion of the
// reader, the writer and every copy or destruction of a read tree.
constexpr int32_t kGwbDepth = 1024;

// The longest text an R string can hold. The uncertain antennae can list
// every core residue each, so their text is measured first and a longer one
// fails the input before it is built.
constexpr size_t kGwbMaxOutput = 2147483647;

// The whole conversion: "freeEnd" or "redEnd", the core tree, optionally "}"
// and the uncertain antennae; everything from the first "$" on is ignored.
std::string gwb_convert(const std::string& text, const Vocab& vocab);

// Reads one residue ("--", positions, token) with all its descendants; pos
// must point at the "--" and ends just after the subtree.
GNode gwb_residue(std::string_view text, size_t& pos, const Vocab& vocab, int32_t depth);

// Reads the bracketed branches and the one unbracketed branch that may follow
// a residue token; the children are read at depth + 1.
std::vector<GNode> gwb_children(std::string_view text, size_t& pos, const Vocab& vocab, int32_t depth);

// Appends the IUPAC-condensed text of a subtree. root marks the core's root,
// reduced a "redEnd" sequence.
void gwb_write(const GNode& node, const Vocab& vocab, bool root, bool reduced, std::string& out);

// Appends the "mono" nodes of a subtree in the order gwb_write writes them,
// so that a node's 1-based index is its residue number in that text.
void gwb_monos(const GNode& node, std::vector<const GNode*>& list);

// Puts one {...} block per antenna, with its candidate parents where they are
// not obvious, in front of the written core.
std::string gwb_antennae(const GNode& root, const std::string& core, const std::vector<GNode>& antennae,
                         const Vocab& vocab);

}  // namespace mo
