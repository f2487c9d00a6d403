// The named elements of an auxiliary helper's argument list. A missing element
// or one that does not convert fails with a message that names it, so that the
// caller sees which argument was wrong rather than a bare conversion error.
#pragma once

#include <Rcpp.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/text.hpp"

namespace mo {

// The first element of `list` named `name`, or nullptr.
inline SEXP arg_find(SEXP list, const char* name) {
  SEXP names = Rf_getAttrib(list, R_NamesSymbol);
  if (Rf_isNull(names)) return nullptr;
  for (R_xlen_t i = 0, n = Rf_xlength(names); i < n; ++i)
    if (std::strcmp(CHAR(STRING_ELT(names, i)), name) == 0) return VECTOR_ELT(list, i);
  return nullptr;
}

// `x` converted with the binding's conversion; `label` names it when it does
// not convert.
template <typename T>
T arg_convert(SEXP x, const std::string& label) {
  try {
    return Rcpp::as<T>(x);
  } catch (const std::exception& e) {
    fail("Invalid native helper argument \"" + label + "\": " + e.what());
  }
}

// The element `name` of `list`, converted; `within` names the list when it is
// itself an element of the arguments (signature$mono).
template <typename T>
T arg(SEXP list, const char* name, const char* within = nullptr) {
  const std::string label = within ? std::string(within) + "$" + name : std::string(name);
  SEXP x = arg_find(list, name);
  if (!x) fail("Missing native helper argument \"" + label + "\"");
  return arg_convert<T>(x, label);
}

// An integer vector element of the arguments; NA is no residue number, so an
// NA element fails like any other value that does not convert.
inline std::vector<int32_t> arg_ints(SEXP list, const char* name) {
  auto v = arg<std::vector<int32_t>>(list, name);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == NA_INTEGER)
      fail("Invalid native helper argument \"" + std::string(name) + "\": element " + std::to_string(i + 1) +
           " is NA");
  return v;
}

}  // namespace mo
