// The GlycoCT auxiliary operations: residue naming and UND attachment data
// for GlycoCT pieces that the R side reads itself.
#include <Rcpp.h>

#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "../readers/glycoct.hpp"
#include "aux_args.hpp"
#include "routines.hpp"

namespace mo {

namespace {

Rcpp::CharacterVector text(const std::string& s) { return Rcpp::CharacterVector(r_strings({s})); }

Rcpp::RObject signature(const std::string& x) {
  const std::string ring = glycoct_ring(x);
  Rcpp::CharacterVector bounds = ring.empty() ? Rcpp::CharacterVector(1, NA_STRING) : text(ring);
  return Rcpp::List::create(Rcpp::Named("mono") = text(x), Rcpp::Named("core") = text(glycoct_core(x)),
                            Rcpp::Named("bounds") = bounds,
                            Rcpp::Named("wildcard_bounds") = ring.find('x') != std::string::npos,
                            Rcpp::Named("alditol") = x.find("|1:aldi") != std::string::npos);
}

// The name of the table row for a basetype with exactly the given
// substituents, NULL when there is none.
Rcpp::RObject exact(Rcpp::List& args) {
  const auto sig = arg<Rcpp::List>(args, "signature");
  std::vector<std::string> keys;
  if (arg_find(sig, "substituents")) {
    keys = arg<std::vector<std::string>>(sig, "substituents", "signature");
  } else {
    const auto subs = arg<std::vector<std::string>>(sig, "subs", "signature");
    const auto linkages = arg<std::vector<std::string>>(sig, "linkages", "signature");
    if (subs.size() != linkages.size()) return R_NilValue;
    for (size_t i = 0; i < subs.size(); ++i) {
      std::string link = linkages[i];
      for (char& c : link)
        if (c == '+') c = '\r';
      keys.push_back(subs[i] + '\r' + link);
    }
  }
  const std::string name = glycoct_exact(arg<std::string>(sig, "mono", "signature"), keys, glycoct_entries);
  if (name.empty()) return R_NilValue;
  return text(name);
}

// The attachment text of a subtree-linkage line after its label, or false.
bool subtree_linkage(const std::string& line, std::string& rest) {
  static const std::string label = "SubtreeLinkageID";
  if (!starts(line, label)) return false;
  size_t i = label.size();
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == label.size() || i == line.size() || line[i] != ':') return false;
  rest = line.substr(i + 1);
  return true;
}

Rcpp::RObject und(Rcpp::List& args) {
  const auto lines = arg<std::vector<std::string>>(args, "lines");
  // Donor positions are what follows the "+" up to the closing parenthesis.
  std::string rest;
  for (const auto& line : lines) {
    if (!subtree_linkage(line, rest)) continue;
    const size_t plus = rest.find('+');
    if (plus == std::string::npos) continue;
    const size_t close = rest.find(')', plus);
    if (rest.find('|', plus) < close)
      fail("GlycoCT UND linkages with alternative donor positions are not supported: \"" + rest + "\"");
  }
  const CBlock block = glycoct_block(lines, 1);
  return Rcpp::List::create(
      Rcpp::Named("parent_ids") = Rcpp::IntegerVector(block.und_parents.begin(), block.und_parents.end()),
      Rcpp::Named("parent_pos") = text(block.und_parent_pos), Rcpp::Named("child_pos") = text(block.und_child_pos));
}

}  // namespace

Rcpp::RObject glycoct_aux(const std::string& op, Rcpp::List args, const Vocab&) {
  if (op == "base") return text(glycoct_base(arg<std::string>(args, "x")));
  if (op == "signature") return signature(arg<std::string>(args, "x"));
  if (op == "exact") return exact(args);
  if (op == "und") return und(args);
  fail("Unknown GlycoCT operation");
}

}  // namespace mo
