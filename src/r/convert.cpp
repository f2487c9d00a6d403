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

namespace {

// One input's output, from a worker to the calling thread.
struct Converted {
  std::string out;
  bool ok = false;
};

}  // namespace

SEXP native_convert_cpp(Rcpp::CharacterVector x, const std::string& converter, Rcpp::List vocab, int threads) {
  const Vocab base(static_cast<SEXP>(vocab));
  check_vocab_patterns(base, converter);
  Inputs in;
  const size_t n = static_cast<size_t>(x.size());
  SEXP result = R_NilValue;
  r_protect([&] {
    read_inputs(x, in);
    result = Rf_allocVector(STRSXP, static_cast<R_xlen_t>(n));
    R_PreserveObject(result);
    for (size_t i = 0; i < n; ++i) SET_STRING_ELT(result, static_cast<R_xlen_t>(i), NA_STRING);
  });
  struct Release {
    SEXP x;
    ~Release() { R_ReleaseObject(x); }
  } release{result};

  const bool detecting = converter == "detect";
  run_batch<Converted>(
      n, in.na, base, threads,
      [&](uint64_t i, Vocab& copy, Converted& slot) {
        thread_local std::string text;  // one buffer per thread, reused
        try {
          if (const std::string* failed = in.failure(i)) fail(*failed);
          text.assign(in.data[i], in.size[i]);
          slot.out = detecting ? detect(text, copy) : convert(text, converter, copy);
          // R strings hold at most 2^31 - 1 bytes; a longer text is a failed input.
          if (slot.out.size() > static_cast<size_t>(INT32_MAX)) fail("Converted text too long");
          slot.ok = true;
        } catch (const std::exception&) {
          if (detecting) {
            slot.out = "parse_linear_code";
            slot.ok = true;
          }
        }
      },
      [&](size_t first, std::vector<Converted>& chunk) {
        r_protect([&] {
          for (size_t j = 0; j < chunk.size(); ++j)
            if (chunk[j].ok) SET_STRING_ELT(result, static_cast<R_xlen_t>(first + j), r_string(chunk[j].out));
        });
      },
      [] { Rcpp::checkUserInterrupt(); });

  r_protect([&] {
    SEXP names = Rf_getAttrib(x, R_NamesSymbol);
    if (names != R_NilValue) Rf_setAttrib(result, R_NamesSymbol, names);
  });
  return result;
}
