// Conversions between the library's plain values and R objects: input
// strings and the vocabulary list.
#include <Rcpp.h>

#include <R_ext/Riconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "../core/vocab.hpp"
#include "routines.hpp"

namespace mo {

namespace {

bool any_high_byte(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
  return false;
}

// Whether R's native encoding is UTF-8, asked of R itself once per call.
bool native_utf8() {
  SEXP call = PROTECT(Rf_lang1(Rf_install("l10n_info")));
  SEXP info = PROTECT(Rf_eval(call, R_BaseEnv));
  SEXP names = Rf_getAttrib(info, R_NamesSymbol);
  bool utf8 = false;
  for (R_xlen_t i = 0; i < Rf_xlength(info); ++i)
    if (std::strcmp(CHAR(STRING_ELT(names, i)), "UTF-8") == 0) utf8 = Rf_asLogical(VECTOR_ELT(info, i)) == TRUE;
  UNPROTECT(2);
  return utf8;
}

// Native bytes to UTF-8 through iconv; false when a byte sequence is not
// valid in the native encoding.
bool native_to_utf8(const char* p, size_t n, std::string& out) {
  void* cd = Riconv_open("UTF-8", "");
  if (cd == reinterpret_cast<void*>(-1)) return false;
  out.clear();
  const char* in = p;
  size_t left = n;
  char buf[4096];
  bool ok = true;
  while (left > 0) {
    char* o = buf;
    size_t room = sizeof buf;
    size_t r = Riconv(cd, &in, &left, &o, &room);
    out.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  Riconv_close(cd);
  return ok;
}

}  // namespace

void read_inputs(SEXP x, Inputs& in) {
  const R_xlen_t n = Rf_xlength(x);
  in.data.assign(static_cast<size_t>(n), nullptr);
  in.size.assign(static_cast<size_t>(n), 0);
  in.na.assign(static_cast<size_t>(n), 0);
  int utf8_locale = -1;  // not asked yet
  for (R_xlen_t i = 0; i < n; ++i) {
    SEXP s = STRING_ELT(x, i);
    const size_t k = static_cast<size_t>(i);
    if (s == NA_STRING) {
      in.na[k] = 1;
      continue;
    }
    const char* p = CHAR(s);
    const size_t len = static_cast<size_t>(LENGTH(s));
    in.data[k] = p;
    in.size[k] = len;
    const cetype_t ce = Rf_getCharCE(s);
    if (ce == CE_UTF8 || !any_high_byte(p, len)) continue;
    if (ce == CE_BYTES) {
      in.failed[k] = "Text marked as bytes cannot be read as UTF-8";
      continue;
    }
    if (ce == CE_LATIN1) {
      const void* top = vmaxget();
      in.owned.emplace_back(Rf_translateCharUTF8(s));
      vmaxset(top);
    } else {
      if (utf8_locale < 0) utf8_locale = native_utf8() ? 1 : 0;
      if (utf8_locale) continue;  // native text already is UTF-8
      std::string utf8;
      if (!native_to_utf8(p, len, utf8)) {
        in.failed[k] = "Text not valid in the native encoding cannot be read as UTF-8";
        continue;
      }
      in.owned.push_back(std::move(utf8));
    }
    in.data[k] = in.owned.back().data();
    in.size[k] = in.owned.back().size();
  }
}

bool read_flag(SEXP x, const char* name) {
  const bool value = Rcpp::as<bool>(x);  // Rcpp's own errors for a wrong length or type
  Rcpp::LogicalVector flag(x);
  if (flag[0] == NA_LOGICAL) throw std::invalid_argument(std::string(name) + " must be TRUE or FALSE, not NA");
  return value;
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
// An NA name would silently become the residue "NA", so it is an error.
std::vector<std::string> column(Rcpp::List& l, const char* name) {
  SEXP col = l[name];
  auto out = Rcpp::as<std::vector<std::string>>(col);
  for (R_xlen_t i = 0; i < Rf_xlength(col); ++i)
    if (STRING_ELT(col, i) == NA_STRING)
      throw std::invalid_argument(std::string("Vocabulary column \"") + name + "\" holds NA");
  return out;
}

Vocab vocab_from(SEXP list) {
  Rcpp::List l(list);
  auto mono = column(l, "mono");
  auto sub = column(l, "sub");
  auto concrete = column(l, "concrete");
  auto anomer = column(l, "anomer");
  auto source_anomer = column(l, "source_anomer");
  return Vocab(std::move(mono), std::move(sub), concrete, anomer, source_anomer);
}

}  // namespace

Vocab::Vocab(SEXP list) : Vocab(vocab_from(list)) {}

}  // namespace mo
