// StrucGP structure codes: each node is a depth-marker letter, a residue digit,
// its children and a closing character; siblings share a marker letter and
// each ends at the first following lower-case form of it.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "../core/chars.hpp"
#include "../core/text.hpp"
#include "readers.hpp"

namespace mo {

namespace {

const char* const strucgp_codes[] = {"Hex", "HexNAc", "NeuAc", "NeuGc", "dHex"};

// Works on views so that deep or self-repeating texts cost no copies per level.
void strucgp_read(std::string_view text, Record& record, int32_t parent, int32_t depth) {
  if (text.empty()) return;
  if (depth == 1025) fail("StrucGP nesting limit");
  if (text.size() == 1) fail("Invalid StrucGP node");
  const char c = text[0];
  if (parent != 0 && !is_letter(c)) fail("Invalid StrucGP depth marker");
  if (parent != 0 && text.find(c, 1) != std::string_view::npos) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.find_first_of("\r\n") == std::string_view::npos) {
      size_t from = 0;
      while (from != std::string_view::npos) {
        size_t to = text.find(l, from + 1);
        if (to == std::string_view::npos) break;
        // A first sibling that is the whole text splits the same way at every
        // level below until the nesting limit: fail now rather than rescan
        // the text a thousand times.
        if (from == 0 && to + 1 == text.size()) fail("StrucGP nesting limit");
        strucgp_read(text.substr(from, to - from + 1), record, parent, depth + 1);
        from = text.find(c, to + 1);
      }
    } else {
      // Same pairing, but like the pattern c.*?l a sibling may not span a line
      // break: a marker whose closing letter lies beyond one is skipped.
      size_t from = text.find(c);
      while (from != std::string_view::npos) {
        size_t to = from + 1;
        while (to < text.size() && text[to] != l && text[to] != '\n' && text[to] != '\r') ++to;
        if (to < text.size() && text[to] == l) {
          strucgp_read(text.substr(from, to - from + 1), record, parent, depth + 1);
          from = text.find(c, to + 1);
        } else {
          from = text.find(c, from + 1);
        }
      }
    }
    return;
  }
  const char digit = text[1];
  if (digit < '1' || digit > '5') fail("Unknown StrucGP residue");
  record.mono.emplace_back(strucgp_codes[digit - '1']);
  record.sub.emplace_back();
  const int32_t n = static_cast<int32_t>(record.mono.size());
  if (parent != 0) {
    record.edges.push_back(parent);
    record.edges.push_back(n);
    record.linkage.emplace_back("?\?-?");
  }
  strucgp_read(text.size() < 4 ? std::string_view() : text.substr(2, text.size() - 3), record, n, depth + 1);
}

}  // namespace

void strucgp_parse(const std::string& text, Record& record, int32_t parent, int32_t depth) {
  strucgp_read(text, record, parent, depth);
}

}  // namespace mo
