// The convert routine: detects the notation of every input, or converts every
// input to IUPAC-condensed text, on the worker pool. A failed input is NA (a
// failed detection is the catch-all Linear Code label); the call goes on.
#include <Rcpp.h>

#include "../convert/convert.hpp"
#include "../core/text.hpp"
#include "../core/vocab.hpp"
#include "pool.hpp"
#include "routines.hpp"

using namespace mo;

SEXP native_convert_cpp(Rcpp::CharacterVector x, const std::string& converter, Rcpp::List vocab, int threads) {
  const Vocab base(static_cast<SEXP>(vocab));
  check_vocab_patterns(base, converter);
  std::vector<std::string> texts;
  std::vector<char> na;
  const size_t n = static_cast<size_t>(x.size());
  std::vector<std::string> out(n);
  std::vector<char> ok(n, 0);
  read_inputs(x, texts, na);

  const bool detecting = converter == "detect";
  parse_batch(
      texts, na, base, threads,
      [&](uint64_t i, Vocab& copy) {
        try {
          out[i] = detecting ? detect(texts[i], copy) : convert(texts[i], converter, copy);
          // R strings hold at most 2^31 - 1 bytes; a longer text is a failed input.
          if (out[i].size() > static_cast<size_t>(INT32_MAX)) fail("Converted text too long");
          ok[i] = 1;
        } catch (const std::exception&) {
          if (detecting) {
            out[i] = "parse_linear_code";
            ok[i] = 1;
          }
        }
      },
      [] { Rcpp::checkUserInterrupt(); });

  Rcpp::CharacterVector result(static_cast<R_xlen_t>(n), NA_STRING);
  for (size_t i = 0; i < n; ++i)
    if (ok[i]) SET_STRING_ELT(result, static_cast<R_xlen_t>(i), r_string(out[i]));
  SEXP names = Rf_getAttrib(x, R_NamesSymbol);
  if (names != R_NilValue) result.attr("names") = names;
  return result;
}
