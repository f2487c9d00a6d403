// The parser table: one structure string to one record, by parser name.
#include "../core/text.hpp"
#include "readers.hpp"

namespace mo {

// Picks the reader by exact parser name; any name not listed here reaches the final fail. Only the
// strucgp and LINUCS readers fill a record made here.
Record parse_direct(const std::string& text, const std::string& parser, const Vocab& vocab) {
  if (parser == "pglyco") return pglyco_parse(text);
  if (parser == "strucgp") {
    Record record;
    record.anomer = "?\?";
    strucgp_parse(text, record, 0, 0);
    return record;
  }
  if (parser == "linucs") {
    Record record;
    size_t pos = 0;
    linucs_parse(text, pos, record, 0, vocab, 0);
    // The LINUCS reader advances pos, so any text left after the structure fails the input.
    if (pos != text.size()) fail("Trailing LINUCS content");
    return record;
  }
  if (parser == "kcf") return kcf_parse(text, vocab);
  if (parser == "wurcs") return wurcs_parse(text, vocab);
  if (parser == "glycoct") return glycoct_parse(text, vocab);
  fail("Unknown parser");
}

}  // namespace mo
