// The WURCS auxiliary operations: one request at a time through the reader's
// own residue decoder and link-end operations.
#include <Rcpp.h>

#include "../core/text.hpp"
#include "../readers/wurcs.hpp"
#include "aux_args.hpp"
#include "routines.hpp"

namespace mo {

namespace {

// Letters reach from a to Z when no residue list bounds them.
constexpr int32_t kAllLetters = 52;

Rcpp::CharacterVector text(const std::string& s) { return Rcpp::CharacterVector(r_strings({s})); }

Rcpp::RObject residue(const std::string& x, const Vocab& vocab) {
  const WResidue& r = wurcs_residue_ref(x, vocab);
  Rcpp::CharacterVector out = r_strings({r.name, r.anomer, r.subs});
  out.attr("names") = Rcpp::CharacterVector::create("mono", "anomer", "sub");
  return out;
}

Rcpp::RObject invert_pattern(const std::string& x) {
  const Strings m = match(x, "^\\^([[:alnum:]]+)");
  if (m.empty()) fail("Invalid WURCS pattern");
  std::string code = m[1];
  for (char& c : code) {
    if (c == '1')
      c = '2';
    else if (c == '2')
      c = '1';
  }
  // The match is anchored and the code is alphanumeric, so replacing it is
  // swapping the characters right after the leading "^".
  return text("^" + code + x.substr(1 + m[1].size()));
}

// Orients one definite link. With the residues' anomers known, the end on
// its residue's anomeric carbon is the child; without them only an end with
// alternatives is moved to the parent side.
Rcpp::RObject linkage(const std::string& x, Rcpp::List& args) {
  Strings ends = split(x, '-', true);
  if (ends.size() != 2) fail("Invalid WURCS linkage");
  int32_t limit = kAllLetters;
  bool swap = ends[1].find('|') != std::string::npos;
  SEXP given = arg_find(args, "anomers");
  if (given && !Rf_isNull(given)) {
    const auto anomers = arg_convert<std::vector<std::string>>(given, "anomers");
    const auto alditols = arg<Rcpp::LogicalVector>(args, "alditols");
    std::vector<WResidue> residues(anomers.size());
    std::vector<const WResidue*> refs;
    for (size_t i = 0; i < anomers.size(); ++i) {
      residues[i].anomer = anomers[i];
      residues[i].alditol = static_cast<R_xlen_t>(i) < alditols.size() && alditols[i] == TRUE;
      refs.push_back(&residues[i]);
    }
    limit = static_cast<int32_t>(residues.size());
    const bool g0 = wurcs_group_at_anomer(ends[0], refs);
    const bool g1 = wurcs_group_at_anomer(ends[1], refs);
    swap = !g1 && (g0 || swap);
  }
  if (swap) std::swap(ends[0], ends[1]);
  const WEnd from = wurcs_group_endpoint(ends[0], limit);
  const WEnd to = wurcs_group_endpoint(ends[1], limit);
  return Rcpp::List::create(Rcpp::Named("from") = from.residue, Rcpp::Named("to") = to.residue,
                            Rcpp::Named("linkage") = text(to.position + "-" + from.position));
}

// Reads one floating link without narrowing its candidates.
Rcpp::RObject floating(const std::string& x) {
  const Strings pieces = split(x, '}', true);
  if (pieces.size() != 2) fail("Invalid floating WURCS linkage");
  const std::string& head = pieces[0];
  const std::string& tail = pieces[1];
  if (starts(tail, "*")) {
    const WParents p = wurcs_parents(head, kAllLetters);
    const std::string code = wurcs_floating_code(tail.substr(1));
    Rcpp::List meta = Rcpp::List::create(
        Rcpp::Named("substituent") = text(wurcs_join_positions(p.positions) + code),
        Rcpp::Named("parents") = Rcpp::IntegerVector(p.residues.begin(), p.residues.end()));
    return Rcpp::List::create(Rcpp::Named("type") = "substituent", Rcpp::Named("metadata") = meta);
  }
  const Strings ends = split(head, '-', true);
  if (ends.size() != 2 || !tail.empty()) fail("Invalid floating WURCS linkage");
  const WEnd child = wurcs_endpoint(ends[0], kAllLetters);
  const WParents p = wurcs_parents(ends[1], kAllLetters);
  Rcpp::List meta = Rcpp::List::create(
      Rcpp::Named("root") = child.residue,
      Rcpp::Named("child_position") = text(child.position),
      Rcpp::Named("parent_positions") = Rcpp::CharacterVector(r_strings(p.positions)),
      Rcpp::Named("parents") = Rcpp::IntegerVector(p.residues.begin(), p.residues.end()));
  return Rcpp::List::create(Rcpp::Named("type") = "part", Rcpp::Named("metadata") = meta);
}

}  // namespace

Rcpp::RObject wurcs_aux(const std::string& op, Rcpp::List args, const Vocab& vocab) {
  const auto x = arg<std::string>(args, "x");
  if (op == "residue") return residue(x, vocab);
  if (op == "letter") return Rcpp::IntegerVector::create(wurcs_letter(x.at(0)));
  if (op == "invert_pattern") return invert_pattern(x);
  if (op == "linkage") return linkage(x, args);
  if (op == "floating") return floating(x);
  fail("Unknown WURCS operation");
}

}  // namespace mo
