// GlyCAM-IUPAC to IUPAC-condensed text. A residue is its GlyCAM code with
// configuration and ring letter (DGlcpNAc), optional bracketed modifications,
// the anomer, its position, "-" and the parent position or, at the reducing
// end, an aglycon word (DGlcpNAcb1-OH). The text is cut into residue tokens
// and branch brackets that must cover it exactly; each residue token is
// renamed through the GlyCAM residue table.
#include "../core/chars.hpp"
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "convert.hpp"

namespace mo {

namespace {

const char kModification[] = "\\[[0-9?][A-Za-z]+(?:,[0-9?][A-Za-z]+)*\\]";

const std::string& residue_pattern() {
  static const std::string p =
      std::string("([A-Za-z0-9]+?)(?:") + kModification + ")*([ab?])([0-9?])-([0-9?]|[A-Za-z][A-Za-z0-9]*)";
  return p;
}

const std::string& anchored_pattern() {
  static const std::string p = "^" + residue_pattern() + "$";
  return p;
}


// A modification block "[6S]" or "[6S,9A]" starting at i: the position after
// its "]", or npos when it breaks off or runs to the end of the text.
size_t skip_block(const std::string& s, size_t i) {
  const size_t n = s.size();
  size_t j = i + 1;
  while (true) {
    if (j >= n || !is_digit_or_q(s[j])) return std::string::npos;
    ++j;
    const size_t word = j;
    while (j < n && is_letter(s[j])) ++j;
    if (j == word || j >= n) return std::string::npos;
    if (s[j] == ']') return j + 1;
    if (s[j] != ',') return std::string::npos;
    ++j;
  }
}

}  // namespace

bool glycam_scan(const std::string& s, Strings& out) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    if (take_bracket(s, i, out)) continue;
    if (!is_alnum(s[i])) return false;
    // The code runs up to the first anomer, position and "-", with any
    // modification blocks just before the anomer.
    size_t p = i + 1;
    while (true) {
      size_t q = p;
      while (q < n && s[q] == '[') {
        q = skip_block(s, q);
        if (q == std::string::npos) return false;
      }
      if (n - q >= 4 && is_anomer(s[q]) && is_digit_or_q(s[q + 1]) && s[q + 2] == '-') {
        size_t end = q + 3;
        if (is_digit_or_q(s[end])) {
          ++end;
        } else if (is_letter(s[end])) {
          while (end < n && is_alnum(s[end])) ++end;
        } else {
          return false;
        }
        out.emplace_back(s, i, end - i);
        i = end;
        break;
      }
      if (p >= n || !is_alnum(s[p])) return false;
      if (++p >= n) return false;
    }
  }
  return true;
}

std::string glycam_residue(const std::string& token) {
  Strings g = match(token, anchored_pattern());
  // Both tokenizers only cut tokens of this shape.
  if (g.empty()) fail("Invalid GlyCAM tokens");
  const TableRow* row = nullptr;
  for (const TableRow& r : glycam_table)
    if (r.first == g[1]) {
      row = &r;
      break;
    }
  if (!row || row->second.empty()) fail("Unknown GlyCAM residue");
  std::string out = row->second;
  for (const std::string& block : tokens(token, kModification))
    for (std::string item : split(block.substr(1, block.size() - 2), ',', true)) {
      if (ends(item, "A")) item += "c";
      out += item;
    }
  out += "(" + g[2] + g[3] + "-";
  // An aglycon (OH, OMe) leaves the reducing end open.
  if (!is_letter(g[4][0])) out += g[4] + ")";
  return out;
}

std::string convert_glycam(const std::string& text, const Vocab& vocab) {
  // Every character must belong to a residue token or a bracket. Where the
  // scanner gives up, a search for tokens of the residue pattern (or a lone
  // bracket) cannot cover the text without a gap either: a token that starts
  // where the previous one ended is exactly what the scanner cuts there. So
  // the text fails here rather than after a regex pass, which on a long run
  // of letters without an anomer would take time quadratic in its length.
  Strings parts;
  if (text.empty() || !glycam_scan(text, parts)) fail("Invalid GlyCAM tokens");
  std::string out;
  out.reserve(text.size());
  std::pair<std::string, std::string> key("glycam", std::string());
  for (const std::string& t : parts) {
    if (is_bracket(t))
      out += t;
    else
      append_cached(out, key, t, vocab, [&] { return glycam_residue(t); });
  }
  return out;
}

}  // namespace mo
