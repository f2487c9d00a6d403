// Canonical order of substituent tokens such as 2NAc, 6S, ?P.
#pragma once

#include <string>
#include <vector>

namespace mo {

// Orders by the leading position number ("?" counts as 999), then by the rest
// of the token; a token without a position is compared by its whole text.
bool sort_subs_less(const std::string& a, const std::string& b);

// Whether a token begins with a position (a digit run or "?"), and whether
// that position fits the 32-bit range. Comparing two positioned tokens fails
// with "Substituent position out of range" when either position does not fit.
enum class SubPos { none, valid, too_large };
SubPos sub_position(const std::string& token);
// Raises the out-of-range failure for a token whose position does not fit.
[[noreturn]] void fail_sub_position(const std::string& token);

// Stable sort under sort_subs_less, optionally dropping repeated tokens first,
// joined with ",".
std::string sort_subs(std::vector<std::string> subs, bool dedupe);

}  // namespace mo
