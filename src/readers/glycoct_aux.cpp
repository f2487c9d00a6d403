// The auxiliary GlycoCT operations: residue naming and UND attachment data
// for GlycoCT pieces that the R side reads itself.
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "glycoct.hpp"

namespace mo {

CSignature glycoct_signature(const std::string& base) {
  CSignature out;
  out.core = glycoct_core(base);
  out.ring = glycoct_ring(base);
  out.wildcard = out.ring.find('x') != std::string::npos;
  out.alditol = base.find("|1:aldi") != std::string::npos;
  return out;
}

bool glycoct_link_keys(const Strings& subs, const Strings& linkages, Strings& keys) {
  if (subs.size() != linkages.size()) return false;
  for (size_t i = 0; i < subs.size(); ++i) {
    std::string link = linkages[i];
    for (char& c : link)
      if (c == '+') c = '\r';
    keys.push_back(subs[i] + '\r' + link);
  }
  return true;
}

std::string glycoct_table_name(const std::string& base, const Strings& keys) {
  return glycoct_exact(base, keys, glycoct_entries);
}

CBlock glycoct_und(const Strings& lines) {
  // Donor positions are what follows the "+" up to the closing parenthesis.
  for (const auto& line : lines) {
    const size_t text = glycoct_subtree_text(line);
    if (text == std::string::npos) continue;
    const size_t plus = line.find('+', text);
    if (plus == std::string::npos) continue;
    const size_t close = line.find(')', plus);
    if (line.find('|', plus) < close)
      fail("GlycoCT UND linkages with alternative donor positions are not supported: \"" + line.substr(text) + "\"");
  }
  return glycoct_block(lines, 1);
}

}  // namespace mo
