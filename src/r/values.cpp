// Conversions between the library's plain values and R objects: input
// strings, the vocabulary list and the record list.
#include <Rcpp.h>

#include <algorithm>

#include "../core/record.hpp"
#include "../core/vocab.hpp"
#include "routines.hpp"

namespace mo {

void read_inputs(const Rcpp::CharacterVector& x, std::vector<std::string>& texts, std::vector<char>& na) {
  const R_xlen_t n = x.size();
  texts.assign(static_cast<size_t>(n), std::string());
  na.assign(static_cast<size_t>(n), 0);
  for (R_xlen_t i = 0; i < n; ++i) {
    SEXP s = STRING_ELT(x, i);
    if (s == NA_STRING)
      na[i] = 1;
    else
      texts[i].assign(CHAR(s), static_cast<size_t>(LENGTH(s)));
  }
}

SEXP r_strings(const std::vector<std::string>& v) {
  SEXP out = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(v.size())));
  for (size_t i = 0; i < v.size(); ++i) SET_STRING_ELT(out, static_cast<R_xlen_t>(i), r_string(v[i]));
  UNPROTECT(1);
  return out;
}

SEXP r_ints(const std::vector<int32_t>& v) {
  SEXP out = Rf_allocVector(INTSXP, static_cast<R_xlen_t>(v.size()));
  std::copy(v.begin(), v.end(), INTEGER(out));
  return out;
}

namespace {

// Columns are read in this order so that the first bad one is reported.
Vocab vocab_from(SEXP list) {
  Rcpp::List l(list);
  auto mono = Rcpp::as<std::vector<std::string>>(l["mono"]);
  auto sub = Rcpp::as<std::vector<std::string>>(l["sub"]);
  auto concrete = Rcpp::as<std::vector<std::string>>(l["concrete"]);
  auto anomer = Rcpp::as<std::vector<std::string>>(l["anomer"]);
  auto source_anomer = Rcpp::as<std::vector<std::string>>(l["source_anomer"]);
  return Vocab(std::move(mono), std::move(sub), concrete, anomer, source_anomer);
}

SEXP named_list(std::initializer_list<const char*> names) {
  SEXP out = PROTECT(Rf_allocVector(VECSXP, static_cast<R_xlen_t>(names.size())));
  SEXP nm = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(names.size())));
  R_xlen_t i = 0;
  for (const char* name : names) SET_STRING_ELT(nm, i++, Rf_mkChar(name));
  Rf_setAttrib(out, R_NamesSymbol, nm);
  UNPROTECT(2);
  return out;
}

}  // namespace

Vocab::Vocab(SEXP list) : Vocab(vocab_from(list)) {}

SEXP Record::list() const {
  const bool parts = !floating_parts.empty();
  const bool subs = !floating_substituents.empty();
  SEXP out;
  if (parts && subs)
    out = named_list({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_parts", "floating_substituents"});
  else if (parts)
    out = named_list({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_parts"});
  else if (subs)
    out = named_list({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_substituents"});
  else
    out = named_list({"mono", "sub", "edges", "linkage", "anomer", "alditol"});
  PROTECT(out);
  SET_VECTOR_ELT(out, 0, r_strings(mono));
  SET_VECTOR_ELT(out, 1, r_strings(sub));
  SET_VECTOR_ELT(out, 2, r_ints(edges));
  SET_VECTOR_ELT(out, 3, r_strings(linkage));
  SET_VECTOR_ELT(out, 4, Rf_ScalarString(r_string(anomer)));
  SET_VECTOR_ELT(out, 5, Rf_ScalarLogical(alditol ? TRUE : FALSE));
  R_xlen_t at = 6;
  if (parts) {
    SEXP all = Rf_allocVector(VECSXP, static_cast<R_xlen_t>(floating_parts.size()));
    SET_VECTOR_ELT(out, at++, all);
    for (size_t k = 0; k < floating_parts.size(); ++k) {
      const Part& p = floating_parts[k];
      SEXP one = named_list({"root", "nodes", "linkage", "parents"});
      SET_VECTOR_ELT(all, static_cast<R_xlen_t>(k), one);
      SET_VECTOR_ELT(one, 0, Rf_ScalarInteger(p.root));
      SET_VECTOR_ELT(one, 1, r_ints(p.nodes));
      SET_VECTOR_ELT(one, 2, Rf_ScalarString(r_string(p.linkage)));
      SET_VECTOR_ELT(one, 3, r_ints(p.parents));
    }
  }
  if (subs) {
    SEXP all = Rf_allocVector(VECSXP, static_cast<R_xlen_t>(floating_substituents.size()));
    SET_VECTOR_ELT(out, at, all);
    for (size_t k = 0; k < floating_substituents.size(); ++k) {
      const FloatingSub& f = floating_substituents[k];
      SEXP one = named_list({"substituent", "parents"});
      SET_VECTOR_ELT(all, static_cast<R_xlen_t>(k), one);
      SET_VECTOR_ELT(one, 0, Rf_ScalarString(r_string(f.substituent)));
      SET_VECTOR_ELT(one, 1, r_ints(f.parents));
    }
  }
  UNPROTECT(1);
  return out;
}

}  // namespace mo
