// The converter table: one row per notation that rewrites into
// IUPAC-condensed text.
#include "../core/text.hpp"
#include "convert.hpp"
#include "gwb.hpp"

namespace mo {

namespace {

using Converter = std::string (*)(const std::string&, const Vocab&);

// The row for text that is already IUPAC-condensed, so its converter hands the input back
// unchanged.
std::string pass_through(const std::string& text, const Vocab&) { return text; }

struct ConverterRow {
  const char* name;
  Converter run;
};

// Lookup is by exact, case-sensitive name. Each name appears once, so the row order does not
// change which converter runs.
const ConverterRow converters[] = {
    {"linear_code", convert_linear_code},
    {"iupac_short", convert_iupac_short},
    {"iupac_compact", [](const std::string& text, const Vocab& vocab) { return compact(text, vocab); }},
    {"gwb", gwb_convert},
    {"iupac_condensed", pass_through},
    {"iupac_extended", convert_iupac_extended},
    {"glycam_iupac", convert_glycam},
};

}  // namespace

std::string convert(const std::string& text, const std::string& converter, const Vocab& vocab) {
  // A linear scan over the seven rows; the first row whose name equals the converter string runs.
  for (const auto& row : converters)
    if (converter == row.name) return row.run(text, vocab);
  // A name matching no row, such as "gwb " with a trailing space, ends here with "Unknown
  // converter".
  fail("Unknown converter");
}

}  // namespace mo
