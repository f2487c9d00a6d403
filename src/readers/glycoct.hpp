// GlycoCT condensed: the block parser, the residue naming and the reader.
// A block (the main block or one UND block) is first read into plain values
// that keep the GlycoCT texts; naming and assembly into a record come after.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../core/record.hpp"
#include "../core/tables.hpp"
#include "../core/vocab.hpp"

namespace mo {

// One RES line.
struct CResidue {
  int32_t id = 0;
  std::string kind;    // "mono" (type b) or "sub" (type s)
  std::string base;    // basetype without the anomer prefix, or the substituent name
  std::string anomer;  // a, b, x, o or empty
  std::string carbon;  // anomeric carbon of the ring token (digits or x), or empty
  bool alditol = false;
};

// One LIN line.
struct CEdge {
  int32_t parent = 0;
  int32_t child = 0;
  std::string parent_pos;  // as written: 4, 3|6, -1
  std::string child_pos;
};

// One block as read, with the attachment data of a UND block.
struct CBlock {
  std::vector<CResidue> residues;
  std::vector<CEdge> edges;
  std::vector<int32_t> und_parents;
  std::string und_parent_pos;
  std::string und_child_pos;
};

// The reading of one monosaccharide that the assembly keeps.
struct CMono {
  std::string anomer;
  std::string carbon;
  bool alditol = false;
};

// One assembled block: monosaccharides only, numbered in RES order.
struct CData {
  Record record;
  std::vector<int32_t> ids;  // RES number of each residue
  std::vector<CMono> monos;
};

// Block parser. `und` non-zero reads the UND attachment lines as well.
CBlock glycoct_block(const std::vector<std::string>& lines, int und);
// The same over views of lines, which must outlive the call.
CBlock glycoct_block_views(const std::vector<std::string_view>& lines, int und);
// Where the attachment text of a "SubtreeLinkageID<digits>:" line begins,
// npos for any other line.
size_t glycoct_subtree_text(std::string_view line);
// Ring token of a basetype without its hyphen (1:5, x:x, 0:0), "" when none.
std::string glycoct_ring(const std::string& base);
// Span of the ring token: its hyphen and one past its end; npos twice when none.
std::pair<size_t, size_t> glycoct_ring_span(const std::string& base);
// Position list (4, -1, 3|6) at the cursor, moving it; "" when there is none.
std::string glycoct_positions(std::string_view text, size_t& cursor);
// A GlycoCT position list in record form: "-1" is "?", "|" becomes "/".
std::string glycoct_pos(const std::string& pos);

// Residue naming. A substituent key is the substituent's GlycoCT name, its
// position on the monosaccharide and its own position, joined by "\r".
std::string glycoct_core(const std::string& base);
bool glycoct_closed_ring(const std::string& ring);
bool glycoct_matches(const std::string& base, const CTMapping& row);
std::string glycoct_exact(const std::string& base, const std::vector<std::string>& keys,
                          const std::vector<CTMapping>& table);
std::string glycoct_furanose(const std::string& name, const std::string& base, const Vocab& vocab);
std::string glycoct_sub_code(const std::string& name);
bool position_order(const std::string& a, const std::string& b);
std::string glycoct_sub_tokens(const std::vector<std::string>& keys);
bool is_plain_hex(const std::string& base);
bool has_sub_key(const std::vector<std::string>& keys, const std::string& name, const std::string& pos);
std::vector<std::string> drop_sub_keys(const std::vector<std::string>& keys, const std::string& name);
std::string glycoct_base(const std::string& base);
std::pair<std::string, std::string> glycoct_mono_name(const std::string& base, const std::vector<std::string>& keys,
                                                      const Vocab& vocab);

// The pieces of a basetype that the auxiliary "signature" gives.
struct CSignature {
  std::string core;       // glycoct_core
  std::string ring;       // glycoct_ring, "" when there is no ring token
  bool wildcard = false;  // the ring bounds hold an x
  bool alditol = false;   // "|1:aldi" stands in the basetype
};

// Auxiliary operations on GlycoCT pieces that the R side reads itself.
CSignature glycoct_signature(const std::string& base);
// Substituent keys from substituent names and GlycoCT linkages (2+1), one
// key per pair; false, with `keys` untouched, when the counts differ.
bool glycoct_link_keys(const std::vector<std::string>& subs, const std::vector<std::string>& linkages,
                       std::vector<std::string>& keys);
// The main table's name for a basetype with exactly these substituent keys,
// "" when there is none; no furanose form is applied.
std::string glycoct_table_name(const std::string& base, const std::vector<std::string>& keys);
// One UND block's attachment data. Alternative donor positions after the "+"
// of a subtree linkage are refused before the block is parsed.
CBlock glycoct_und(const std::vector<std::string>& lines);

// Reader.
CData glycoct_assemble(const CBlock& block, const Vocab& vocab);
std::vector<int32_t> glycoct_und_parents(const std::map<int32_t, int32_t>& numbers,
                                         const std::vector<int32_t>& ids);
Record glycoct_parse(const std::string& text, const Vocab& vocab);

}  // namespace mo
