// Notation detection and the converters that rewrite a structure string into
// IUPAC-condensed text.
#pragma once

#include <string>
#include <vector>

#include "../core/vocab.hpp"

namespace mo {

// The parser label of a structure string ("parse_wurcs", "parse_kcf", ...),
// decided by an ordered list of cheap tests; "parse_linear_code" when none
// fits. Never fails on its own.
std::string detect(const std::string& text, const Vocab& vocab);

// The structure string of a named notation as IUPAC-condensed text; throws
// with the failure reason, "Unknown converter" for a name it does not know.
std::string convert(const std::string& text, const std::string& converter, const Vocab& vocab);

std::string convert_linear_code(const std::string& text, const Vocab& vocab);

// Pattern that finds a vocabulary residue with its substituents, an optional
// "-ol" and an optional anomer letter at the end of a text. Groups: residue,
// substituent tokens, "-ol", anomer. Built once per vocabulary copy.
const std::string& compact_terminal_pattern(const Vocab& vocab);

// NeuAc, NeuGc and Neu5,9Ac2 written the way the vocabulary lists them.
std::string normalize_sialic(std::string text);

// Stable-sort order for word lists that feed a pattern alternation: a longer
// word is tried before a shorter word that begins it.
inline bool longer_first(const std::string& a, const std::string& b) { return a.size() > b.size(); }

// The vocabulary's residue names longest first, built on first use.
const std::vector<std::string>& sorted_monos(const Vocab& vocab);

// IUPAC extended (β-D-Galp-(1→4)-β-D-GlcpNAc-(1→) as IUPAC-condensed text.
// Text that no token shape recognises is skipped.
std::string convert_iupac_extended(const std::string& text, const Vocab& vocab);
// The words alpha and beta as Greek letters, the arrow → as "->".
std::string extended_normalize(std::string text);
// Residue tokens, branch brackets and a closing ?-Hex(N)(NAc) of normalised
// text: the hand scanner, or the token pattern where the scanner gives up.
std::vector<std::string> extended_tokens(const std::string& text);
// Appends the tokens of well-formed text; false where the text leaves the
// common shapes (the tokens appended so far are then of no use).
bool extended_scan(const std::string& text, std::vector<std::string>& out);
// One residue token, such as -β-D-GlcpNAc-(1->4), as Gal(b1-4) text.
std::string extended_residue(const std::string& token, const Vocab& vocab);

// GlyCAM-IUPAC (DGalpb1-4DGlcpNAcb1-OH) as IUPAC-condensed text. The tokens
// must cover the text exactly.
std::string convert_glycam(const std::string& text, const Vocab& vocab);
// Appends the residue tokens and brackets that cover the text; false when
// some character belongs to none.
bool glycam_scan(const std::string& text, std::vector<std::string>& out);
// One residue token, such as DGalp[6S]b1-4, as Gal6S(b1-4) text.
std::string glycam_residue(const std::string& token);

}  // namespace mo
