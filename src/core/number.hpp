// Range-checked reading of the decimal numbers written in structure texts.
#pragma once

#include <cstdint>
#include <string>

#include "chars.hpp"
#include "text.hpp"

namespace mo {

// Reads a decimal int the way std::stoi does: white space first, an optional
// sign, the longest run of digits, anything after them ignored. Text without
// digits raises the standard conversion's own error. A number that does not
// fit 32 bits fails with `what` (the notation and the number's role, such as
// "WURCS sequence number") and the number as written, so the reason says which
// number was too large.
inline int32_t read_int(const std::string& text, const char* what) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const size_t start = i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t first = i;
  const int64_t limit = negative ? int64_t(2147483648) : int64_t(2147483647);
  int64_t value = 0;
  bool over = false;
  for (; i < n && is_digit(text[i]); ++i)
    if (!over) {
      value = value * 10 + (text[i] - '0');
      over = value > limit;
    }
  if (i == first) return static_cast<int32_t>(std::stoi(text));
  if (over) fail(std::string(what) + " out of range: \"" + text.substr(start, i - start) + "\"");
  return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace mo
