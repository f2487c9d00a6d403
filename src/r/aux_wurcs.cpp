// The WURCS auxiliary operations as R sees them: the arguments read from the
// R list, the reader's answer built into R values.
#include <Rcpp.h>

#include "../core/text.hpp"
#include "../readers/wurcs.hpp"
#include "aux_args.hpp"
#include "routines.hpp"

namespace mo {

namespace {

Rcpp::CharacterVector text(const std::string& s) { return Rcpp::CharacterVector(r_strings({s})); }

Rcpp::RObject residue(const std::string& x, const Vocab& vocab) {
  const WResidue& r = wurcs_residue_ref(x, vocab);
  Rcpp::CharacterVector out = r_strings({r.name, r.anomer, r.subs});
  out.attr("names") = Rcpp::CharacterVector::create("mono", "anomer", "sub");
  return out;
}

// The residues that "anomers" and "alditols" describe, one per anomer; an
// alditol flag missing at the end or NA counts as false.
std::vector<WResidue> given_residues(SEXP given, Rcpp::List& args) {
  const auto anomers = arg_convert<std::vector<std::string>>(given, "anomers");
  const auto alditols = arg<Rcpp::LogicalVector>(args, "alditols");
  std::vector<WResidue> residues(anomers.size());
  for (size_t i = 0; i < anomers.size(); ++i) {
    residues[i].anomer = anomers[i];
    residues[i].alditol = static_cast<R_xlen_t>(i) < alditols.size() && alditols[i] == TRUE;
  }
  return residues;
}

Rcpp::RObject linkage(const std::string& x, Rcpp::List& args) {
  // A malformed link fails before the residue arguments are read.
  Strings ends = wurcs_link_ends(x);
  SEXP given = arg_find(args, "anomers");
  WLink link;
  if (given && !Rf_isNull(given)) {
    const std::vector<WResidue> residues = given_residues(given, args);
    link = wurcs_orient_link(std::move(ends), &residues);
  } else {
    link = wurcs_orient_link(std::move(ends), nullptr);
  }
  return Rcpp::List::create(Rcpp::Named("from") = link.from, Rcpp::Named("to") = link.to,
                            Rcpp::Named("linkage") = text(link.linkage));
}

Rcpp::RObject floating(const std::string& x) {
  const WFloating f = wurcs_floating_link(x);
  const Rcpp::IntegerVector parents(f.parents.residues.begin(), f.parents.residues.end());
  if (f.substituent) {
    Rcpp::List meta = Rcpp::List::create(Rcpp::Named("substituent") = text(f.text), Rcpp::Named("parents") = parents);
    return Rcpp::List::create(Rcpp::Named("type") = "substituent", Rcpp::Named("metadata") = meta);
  }
  Rcpp::List meta = Rcpp::List::create(
      Rcpp::Named("root") = f.child.residue, Rcpp::Named("child_position") = text(f.child.position),
      Rcpp::Named("parent_positions") = Rcpp::CharacterVector(r_strings(f.parents.positions)),
      Rcpp::Named("parents") = parents);
  return Rcpp::List::create(Rcpp::Named("type") = "part", Rcpp::Named("metadata") = meta);
}

}  // namespace

Rcpp::RObject wurcs_aux(const std::string& op, Rcpp::List args, const Vocab& vocab) {
  const auto x = arg<std::string>(args, "x");
  if (op == "residue") return residue(x, vocab);
  if (op == "letter") return Rcpp::IntegerVector::create(wurcs_letter(x.at(0)));
  if (op == "invert_pattern") return text(wurcs_invert_pattern(x));
  if (op == "linkage") return linkage(x, args);
  if (op == "floating") return floating(x);
  fail("Unknown WURCS operation");
}

}  // namespace mo
