// The functions behind the registered .Call routines, and what they share.
#pragma once

#include <Rcpp.h>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace mo {

// The input strings of one call as UTF-8 bytes. Most point into R's own
// strings, which stay alive for the call; strings in another encoding are
// translated once into `owned`. An input that cannot be read as UTF-8 keeps
// its reason in `failed`. Read by the workers, so it holds no R object.
struct Inputs {
  std::vector<const char*> data;
  std::vector<size_t> size;
  std::vector<char> na;
  std::deque<std::string> owned;
  std::unordered_map<size_t, std::string> failed;

  size_t count() const { return na.size(); }
  // The reason input i cannot be read, or null.
  const std::string* failure(size_t i) const {
    if (failed.empty()) return nullptr;
    auto it = failed.find(i);
    return it == failed.end() ? nullptr : &it->second;
  }
};

// Collects the bytes of every element of x in the calling thread. Call it
// under r_protect: translation allocates.
void read_inputs(SEXP x, Inputs& in);

// Runs f, which calls R, so that an R error inside it unwinds the C++ stack
// above as an exception (resumed as the R error by the routine wrapper)
// instead of jumping over its destructors. f itself must own nothing that
// needs destroying. A C++ exception from f is carried out past R's frames
// and rethrown here.
inline void r_protect(const std::function<void()>& f) {
  std::exception_ptr thrown;
  Rcpp::unwindProtect([&]() -> SEXP {
    try {
      f();
    } catch (...) {
      thrown = std::current_exception();
    }
    return R_NilValue;
  });
  if (thrown) std::rethrow_exception(thrown);
}

// Reads a TRUE/FALSE argument; NA is an error naming the argument.
bool read_flag(SEXP x, const char* name);

// An R string from raw bytes, marked UTF-8 when it holds a non-ASCII byte (R
// leaves an ASCII string unmarked).
inline SEXP r_string(const char* data, size_t size) {
  if (size > static_cast<size_t>(INT32_MAX)) throw std::length_error("Text too long for an R string");
  return Rf_mkCharLenCE(data, static_cast<int>(size), CE_UTF8);
}
inline SEXP r_string(const std::string& s) { return r_string(s.data(), s.size()); }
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
