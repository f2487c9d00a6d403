// The functions behind the registered .Call routines, and what they share.
#pragma once

#include <Rcpp.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mo {

// Copies the elements of x as their stored bytes; NA elements are flagged and
// left empty.
void read_inputs(const Rcpp::CharacterVector& x, std::vector<std::string>& texts, std::vector<char>& na);

// An R string in the native encoding from raw bytes.
inline SEXP r_string(const std::string& s) {
  if (s.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("Text too long for an R string");
  return Rf_mkCharLenCE(s.data(), static_cast<int>(s.size()), CE_NATIVE);
}
// A new, unprotected character vector.
SEXP r_strings(const std::vector<std::string>& v);
// A new, unprotected integer vector.
SEXP r_ints(const std::vector<int32_t>& v);

struct Vocab;
// The WURCS and GlycoCT auxiliary operations; `op` is the helper name without
// its notation prefix, the arguments are read from `args` by name.
Rcpp::RObject wurcs_aux(const std::string& op, Rcpp::List args, const Vocab& vocab);
Rcpp::RObject glycoct_aux(const std::string& op, Rcpp::List args, const Vocab& vocab);

}  // namespace mo

SEXP native_records_cpp(Rcpp::CharacterVector x, const std::string& parser, Rcpp::List vocab, int threads,
                        bool tree_only);
SEXP native_convert_cpp(Rcpp::CharacterVector x, const std::string& converter, Rcpp::List vocab, int threads);
SEXP native_aux_cpp(const std::string& helper, Rcpp::List args, Rcpp::List vocab);
