// The GlycoCT auxiliary operations as R sees them: the arguments read from
// the R list, the reader's answer built into R values.
#include <Rcpp.h>

#include "../core/text.hpp"
#include "../readers/glycoct.hpp"
#include "aux_args.hpp"
#include "routines.hpp"

namespace mo {

namespace {

Rcpp::CharacterVector text(const std::string& s) { return Rcpp::CharacterVector(r_strings({s})); }

Rcpp::RObject signature(const std::string& x) {
  const CSignature s = glycoct_signature(x);
  Rcpp::CharacterVector bounds = s.ring.empty() ? Rcpp::CharacterVector(1, NA_STRING) : text(s.ring);
  return Rcpp::List::create(Rcpp::Named("mono") = text(x), Rcpp::Named("core") = text(s.core),
                            Rcpp::Named("bounds") = bounds, Rcpp::Named("wildcard_bounds") = s.wildcard,
                            Rcpp::Named("alditol") = s.alditol);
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
    if (!glycoct_link_keys(subs, linkages, keys)) return R_NilValue;
  }
  const std::string name = glycoct_table_name(arg<std::string>(sig, "mono", "signature"), keys);
  if (name.empty()) return R_NilValue;
  return text(name);
}

Rcpp::RObject und(Rcpp::List& args) {
  const CBlock block = glycoct_und(arg<std::vector<std::string>>(args, "lines"));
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
