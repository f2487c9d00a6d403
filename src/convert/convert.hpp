// Notation detection and the converters that rewrite a structure string into
// IUPAC-condensed text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../core/vocab.hpp"

namespace mo {

// A branch bracket token, "[" or "]".
inline bool is_bracket(const std::string& token) {
  return token.size() == 1 && (token[0] == '[' || token[0] == ']');
}

// At a branch bracket, appends it as a token of its own and steps over it.
inline bool take_bracket(const std::string& text, size_t& i, std::vector<std::string>& out) {
  if (text[i] != '[' && text[i] != ']') return false;
  out.emplace_back(1, text[i++]);
  return true;
}

// Appends the condensed text of one residue token: made by `make` the first
// time, then read from the vocabulary's result cache. `key.first` names the
// converter, so that equal tokens of two notations stay apart; the caller
// keeps one key for all its tokens so that its text buffer is reused.
template <typename Make>
void append_cached(std::string& out, std::pair<std::string, std::string>& key, const std::string& token,
                   const Vocab& vocab, Make make) {
  key.second = token;
  auto hit = vocab.result_cache.find(key);
  if (hit != vocab.result_cache.end()) {
    out += hit->second;
    return;
  }
  std::string piece = make();
  out += piece;
  vocab.result_cache.emplace(key, std::move(piece));
}

// The parser label of a structure string ("parse_wurcs", "parse_kcf", ...),
// decided by an ordered list of cheap tests; "parse_linear_code" when none
// fits. Never fails on its own.
std::string detect(const std::string& text, const Vocab& vocab);

// The structure string of a named notation as IUPAC-condensed text; throws
// with the failure reason, "Unknown converter" for a name it does not know.
std::string convert(const std::string& text, const std::string& converter, const Vocab& vocab);

std::string convert_linear_code(const std::string& text, const Vocab& vocab);

// IUPAC short (Neu5Aca3Galb4(Fuca3)GlcNAcb-): a scanner for texts of plain
// vocabulary names, with a pattern tokenizer behind it that also reads
// substituents and reports the failures.
std::string convert_iupac_short(const std::string& text, const Vocab& vocab);
// The scanner alone: true with the condensed text in `out`, or false when it
// gives up (then `out` holds nothing useful).
bool iupac_short_scan(const std::string& text, const Vocab& vocab, std::string& out);
// The tokenizer alone: converts or throws.
std::string iupac_short_tokens(const std::string& text, const Vocab& vocab);

// IUPAC compact (Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAcb) by a fixed sequence of
// rewrites; only the reducing-end residue is looked up. Never fails on its own.
std::string compact(std::string text, const Vocab& vocab);
// Pattern of a parenthesised substituent prefix before a residue, (6S)Gal.
// Groups: positions with substituent, residue. Built once per vocabulary copy.
const std::string& compact_modifier_pattern(const Vocab& vocab);
// Some parenthesised group holds positions and a vocabulary substituent.
bool compact_has_prefix(const std::string& text, const Vocab& vocab);
// Moves every substituent prefix behind its residue, (3S)(6S)Gal -> Gal3S6S,
// until no prefix stands before a residue name.
std::string compact_modifiers(std::string text, const Vocab& vocab);
// Bare linkages in parentheses: b1-4 -> (b1-4), a2-3/6 -> (a2-3/6).
std::string compact_linkages(const std::string& text);

// Pattern that finds a vocabulary residue with its substituents, an optional
// "-ol" and an optional anomer letter at the end of a text. Groups: residue,
// substituent tokens, "-ol", anomer. Built once per vocabulary copy.
const std::string& compact_terminal_pattern(const Vocab& vocab);

// NeuAc, NeuGc and Neu5,9Ac2 written the way the vocabulary lists them.
std::string normalize_sialic(std::string text);

// IUPAC extended (β-D-Galp-(1→4)-β-D-GlcpNAc-(1→) as IUPAC-condensed text.
// Text that no token shape recognises, a link left open before another
// residue, or a text without any residue fails the input.
std::string convert_iupac_extended(const std::string& text, const Vocab& vocab);
// The words alpha and beta as Greek letters, the arrow → as "->".
std::string extended_normalize(std::string text);
// Residue tokens, branch brackets and a closing ?-Hex(N)(NAc) of normalised
// text: the hand scanner, or the token pattern where the scanner gives up.
// The token pattern may pass over white space and a "-" between a residue and
// a bracket; any other text between its tokens fails.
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
