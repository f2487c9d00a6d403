// Byte classes that the readers and converters scan with. All of them are
// ASCII-only and ignore the C locale, so a scan gives the same answer in every
// locale R runs in; bytes of multi-byte characters belong to none of them.
#pragma once

namespace mo {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A digit or "?", the unknown position.
inline bool is_digit_or_q(char c) { return is_digit(c) || c == '?'; }

inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline bool is_alnum(char c) { return is_letter(c) || is_digit(c); }

// A pattern's word character: a letter, a digit or "_".
inline bool is_word(char c) { return is_alnum(c) || c == '_'; }

// Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An anomer letter of condensed notations: "a", "b" or "?".
inline bool is_anomer(char c) { return c == 'a' || c == 'b' || c == '?'; }

// A linkage position in GlycoWorkbench text: 1-9, "?" or "N".
inline bool is_gwb_position(char c) { return (c >= '1' && c <= '9') || c == '?' || c == 'N'; }

}  // namespace mo
