// Registration of the .Call routines and their wrappers. Each wrapper converts
// its arguments with Rcpp (the string argument first, the others from last to
// first), runs inside Rcpp's RNG scope and turns an escaping exception into an
// R condition, or a user interrupt back into an R interrupt.
#include <R_ext/Rdynload.h>
#include <Rcpp.h>

#include "r/routines.hpp"

RcppExport SEXP _motrel_native_convert_cpp(SEXP xSEXP, SEXP converterSEXP, SEXP vocabSEXP, SEXP threadsSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::traits::input_parameter<const std::string&>::type converter(converterSEXP);
  Rcpp::traits::input_parameter<int>::type threads(threadsSEXP);
  Rcpp::traits::input_parameter<Rcpp::List>::type vocab(vocabSEXP);
  Rcpp::traits::input_parameter<Rcpp::CharacterVector>::type x(xSEXP);
  rcpp_result_gen = Rcpp::wrap(native_convert_cpp(x, converter, vocab, threads));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP _motrel_native_records_cpp(SEXP xSEXP, SEXP parserSEXP, SEXP vocabSEXP, SEXP threadsSEXP,
                                           SEXP tree_onlySEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::traits::input_parameter<Rcpp::CharacterVector>::type x(xSEXP);
  Rcpp::traits::input_parameter<const std::string&>::type parser(parserSEXP);
  Rcpp::traits::input_parameter<Rcpp::List>::type vocab(vocabSEXP);
  Rcpp::traits::input_parameter<int>::type threads(threadsSEXP);
  bool tree_only = mo::read_flag(tree_onlySEXP, "tree_only");
  rcpp_result_gen = Rcpp::wrap(native_records_cpp(x, parser, vocab, threads, tree_only));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP _motrel_native_aux_cpp(SEXP helperSEXP, SEXP argsSEXP, SEXP vocabSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::traits::input_parameter<const std::string&>::type helper(helperSEXP);
  Rcpp::traits::input_parameter<Rcpp::List>::type vocab(vocabSEXP);
  Rcpp::traits::input_parameter<Rcpp::List>::type args(argsSEXP);
  rcpp_result_gen = Rcpp::wrap(native_aux_cpp(helper, args, vocab));
  return rcpp_result_gen;
  END_RCPP
}

// Through void(*)() so that the cast to R's generic function type is explicit.
template <typename F>
static DL_FUNC routine(F* f) {
  return reinterpret_cast<DL_FUNC>(reinterpret_cast<void (*)()>(f));
}

static const R_CallMethodDef call_entries[] = {
    {"_motrel_native_convert_cpp", routine(&_motrel_native_convert_cpp), 4},
    {"_motrel_native_records_cpp", routine(&_motrel_native_records_cpp), 5},
    {"_motrel_native_aux_cpp", routine(&_motrel_native_aux_cpp), 3},
    {NULL, NULL, 0},
};

RcppExport void R_init_motrel(DllInfo* dll) {
  R_registerRoutines(dll, NULL, call_entries, NULL, NULL);
  R_useDynamicSymbols(dll, FALSE);
}
