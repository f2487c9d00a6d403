// The records routine: parses a character vector into one record list per
// input on the worker pool, then builds the R result in the calling thread.
#include <Rcpp.h>

#include <map>
#include <set>
#include <unordered_map>

#include "../core/record.hpp"
#include "../core/vocab.hpp"
#include "../readers/readers.hpp"
#include "pool.hpp"
#include "routines.hpp"

using namespace mo;

namespace {

// Small R vectors that many records share within one result: the element
// names, TRUE/FALSE, the all-empty "sub" vectors by residue count and the
// anomer texts. The maps hold vectors that are stored into a protected element
// right after they are made, so the result keeps them alive.
struct Shared {
  Rcpp::RObject names{shared(r_strings({"mono", "sub", "edges", "linkage", "anomer", "alditol"}))};
  Rcpp::RObject yes{shared(Rf_ScalarLogical(TRUE))};
  Rcpp::RObject no{shared(Rf_ScalarLogical(FALSE))};
  std::map<size_t, SEXP> empty_subs;
  std::map<std::string, SEXP> anomers;
  // R strings by their bytes: residue names and linkage texts repeat across
  // records, and a local lookup is cheaper than R's global string table.
  std::unordered_map<std::string, SEXP> chars;

  static SEXP shared(SEXP x) {
    MARK_NOT_MUTABLE(x);
    return x;
  }
  SEXP empty_sub(size_t n) {
    auto it = empty_subs.find(n);
    if (it != empty_subs.end()) return it->second;
    return empty_subs[n] = shared(r_strings(std::vector<std::string>(n)));
  }
  SEXP strings(const std::vector<std::string>& v) {
    SEXP out = Rf_allocVector(STRSXP, static_cast<R_xlen_t>(v.size()));
    PROTECT(out);
    for (size_t i = 0; i < v.size(); ++i) {
      auto it = chars.find(v[i]);
      if (it == chars.end()) it = chars.emplace(v[i], r_string(v[i])).first;
      SET_STRING_ELT(out, static_cast<R_xlen_t>(i), it->second);
    }
    UNPROTECT(1);
    return out;
  }
  SEXP anomer(const std::string& a) {
    auto it = anomers.find(a);
    if (it != anomers.end()) return it->second;
    return anomers[a] = shared(Rf_ScalarString(r_string(a)));
  }
};

// The same content as Record::list for a record without floating parts or
// substituents, sharing the small vectors above.
SEXP fast_list(const Record& r, Shared& shared) {
  SEXP out = PROTECT(Rf_allocVector(VECSXP, 6));
  Rf_setAttrib(out, R_NamesSymbol, shared.names);
  SET_VECTOR_ELT(out, 0, shared.strings(r.mono));
  bool empty = std::all_of(r.sub.begin(), r.sub.end(), [](const std::string& s) { return s.empty(); });
  SET_VECTOR_ELT(out, 1, empty ? shared.empty_sub(r.sub.size()) : shared.strings(r.sub));
  SET_VECTOR_ELT(out, 2, r_ints(r.edges));
  SET_VECTOR_ELT(out, 3, shared.strings(r.linkage));
  SET_VECTOR_ELT(out, 4, shared.anomer(r.anomer));
  SET_VECTOR_ELT(out, 5, r.alditol ? shared.yes : shared.no);
  UNPROTECT(1);
  return out;
}

}  // namespace

SEXP native_records_cpp(Rcpp::CharacterVector x, const std::string& parser, Rcpp::List vocab, int threads,
                        bool tree_only) {
  const Vocab base(static_cast<SEXP>(vocab));
  check_vocab_patterns(base, parser);
  std::vector<std::string> texts;
  std::vector<char> na;
  const size_t n = static_cast<size_t>(x.size());
  std::vector<std::string> reasons(n);
  std::vector<Record> records(n);
  std::vector<char> ok(n, 0);
  read_inputs(x, texts, na);

  int residue_parses = 0;
  {
    std::vector<Vocab> copies = parse_batch(
        texts, na, base, threads,
        [&](uint64_t i, Vocab& copy) {
          try {
            records[i] = parse_direct(texts[i], parser, copy);
            ok[i] = 1;
          } catch (const std::exception& e) {
            reasons[i] = e.what();
          }
        },
        [] { Rcpp::checkUserInterrupt(); });
    std::set<std::string> decoded;
    for (const auto& copy : copies)
      for (const auto& kv : copy.wurcs_cache) decoded.insert(kv.first);
    residue_parses = static_cast<int>(decoded.size());
  }

  Rcpp::List result(static_cast<R_xlen_t>(n));
  Rcpp::CharacterVector why(static_cast<R_xlen_t>(n), NA_STRING);
  Rcpp::LogicalVector warnings(static_cast<R_xlen_t>(n), false);
  Shared shared;
  for (size_t i = 0; i < n; ++i) {
    if (i % 128 == 0) Rcpp::checkUserInterrupt();
    if (!ok[i]) {
      if (!na[i]) SET_STRING_ELT(why, static_cast<R_xlen_t>(i), r_string(reasons[i]));
      continue;
    }
    const Record& r = records[i];
    warnings[static_cast<R_xlen_t>(i)] = r.inner_alditol;
    SEXP element;
    if (!r.floating_parts.empty())
      element = r.list();
    else if (tree_only && r.edges.size() / 2 + 1 != r.mono.size())
      continue;
    else if (!r.floating_substituents.empty())
      element = r.list();
    else
      element = fast_list(r, shared);
    SET_VECTOR_ELT(result, static_cast<R_xlen_t>(i), element);
  }
  SEXP names = Rf_getAttrib(x, R_NamesSymbol);
  if (names != R_NilValue) result.attr("names") = names;
  result.attr("reasons") = why;
  result.attr("warnings") = warnings;
  result.attr("residue_parses") = Rcpp::IntegerVector::create(residue_parses);
  return result;
}
