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

}  // namespace mo
