// Structure readers: one structure string in, one glycan record out.
#pragma once

#include <string>

#include "../core/record.hpp"
#include "../core/vocab.hpp"

namespace mo {

// Reads one structure with the reader named by `parser`; every failure is a
// std::exception whose text is the input's failure reason.
Record parse_direct(const std::string& text, const std::string& parser, const Vocab& vocab);

Record pglyco_parse(const std::string& text);
void strucgp_parse(const std::string& text, Record& record, int32_t parent, int32_t depth);
Record wurcs_parse(const std::string& text, const Vocab& vocab);
Record glycoct_parse(const std::string& text, const Vocab& vocab);

}  // namespace mo
