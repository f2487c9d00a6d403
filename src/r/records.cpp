// The records routine: parses a character vector into one record list per
// input on the worker pool, then builds the R result in the calling thread.
#include <Rcpp.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

#include "../core/record.hpp"
#include "../core/vocab.hpp"
#include "../readers/readers.hpp"
#include "pool.hpp"
#include "routines.hpp"

using namespace mo;

namespace {

// A vector's content as one byte string, with its hash: the lookup key of
// the shared R vectors. Workers make the keys of each record they parse, so
// the calling thread neither hashes nor reads scattered strings to compare.
struct Key {
  std::string bytes;
  size_t hash = 0;
};

// Each string with its length before it, so that no two lists share bytes.
inline void make_key(const std::vector<std::string>& v, Key& k) {
  size_t size = 0;
  for (const auto& s : v) size += sizeof(uint32_t) + s.size();
  k.bytes.clear();
  k.bytes.reserve(size);
  for (const auto& s : v) {
    const uint32_t size = static_cast<uint32_t>(s.size());
    k.bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
    k.bytes.append(s);
  }
  k.hash = std::hash<std::string>()(k.bytes);
}
inline void make_key(const std::vector<int32_t>& v, Key& k) {
  k.bytes.assign(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(int32_t));
  k.hash = std::hash<std::string>()(k.bytes);
}

// The keys of a record's "mono", "sub", "linkage" and "edges".
struct Keys {
  Key mono, sub, linkage, edges;
};

// R vectors by their Key: open addressing in one array of hashes and entry
// numbers, so a lookup touches one slot and one entry, and the slot of a
// coming lookup can be fetched ahead.
struct VectorTable {
  struct Slot {
    size_t hash;
    uint32_t entry;  // 1 + the index into entries; 0 for an empty slot
  };
  struct Entry {
    std::string bytes;
    SEXP value;
  };
  std::vector<Slot> slots = std::vector<Slot>(1024, Slot{0, 0});
  std::vector<Entry> entries;

  void prefetch(size_t hash) const { __builtin_prefetch(&slots[hash & (slots.size() - 1)]); }
  SEXP find(const Key& k) const {
    const size_t mask = slots.size() - 1;
    for (size_t i = k.hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots[i];
      if (s.entry == 0) return nullptr;
      if (s.hash == k.hash && entries[s.entry - 1].bytes == k.bytes) return entries[s.entry - 1].value;
    }
  }
  // Adds a value not yet in the table, taking k's bytes.
  void add(Key& k, SEXP value) {
    if ((entries.size() + 1) * 2 > slots.size()) grow();
    entries.push_back(Entry{std::move(k.bytes), value});
    place(k.hash, static_cast<uint32_t>(entries.size()));
  }
  void place(size_t hash, uint32_t entry) {
    const size_t mask = slots.size() - 1;
    size_t i = hash & mask;
    while (slots[i].entry != 0) i = (i + 1) & mask;
    slots[i] = Slot{hash, entry};
  }
  void grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{0, 0});
    old.swap(slots);
    for (const Slot& s : old)
      if (s.entry != 0) place(s.hash, s.entry);
  }
};

// Builds the record lists of one result, sharing what many records hold
// alike: the names vectors, TRUE and FALSE, character and integer vectors of
// the same content, the one-element anomer vectors and the R strings of
// residue names and linkage texts. Shared vectors are marked not mutable, so R copies
// them before any change. Everything here is made in the calling thread.
struct Shared {
  // Names vectors and logicals, kept alive by one preserved list.
  SEXP kept = R_NilValue;
  SEXP names6 = R_NilValue, names_parts = R_NilValue, names_subs = R_NilValue, names_both = R_NilValue;
  SEXP part_names = R_NilValue, sub_names = R_NilValue;
  SEXP yes = R_NilValue, no = R_NilValue;
  // Held by the result elements they are stored into, right after being made.
  VectorTable string_vectors, int_vectors;
  std::unordered_map<std::string, SEXP> anomers;
  // R strings by their bytes: a local lookup is cheaper than R's global table.
  std::unordered_map<std::string, SEXP> chars;

  ~Shared() {
    if (kept != R_NilValue) R_ReleaseObject(kept);
  }
  static SEXP fixed(SEXP x) {
    MARK_NOT_MUTABLE(x);
    return x;
  }
  static SEXP names(std::initializer_list<const char*> v) {
    SEXP out = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(v.size())));
    R_xlen_t i = 0;
    for (const char* name : v) SET_STRING_ELT(out, i++, Rf_mkChar(name));
    UNPROTECT(1);
    return fixed(out);
  }
  // Call under r_protect, before any other member.
  void init() {
    SEXP all = PROTECT(Rf_allocVector(VECSXP, 8));
    R_xlen_t k = 0;
    auto put = [&](SEXP& slot, SEXP value) {
      SET_VECTOR_ELT(all, k++, value);
      slot = value;
    };
    put(names6, names({"mono", "sub", "edges", "linkage", "anomer", "alditol"}));
    put(names_parts, names({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_parts"}));
    put(names_subs, names({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_substituents"}));
    put(names_both, names({"mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_parts",
                           "floating_substituents"}));
    put(part_names, names({"root", "nodes", "linkage", "parents"}));
    put(sub_names, names({"substituent", "parents"}));
    put(yes, fixed(Rf_ScalarLogical(TRUE)));
    put(no, fixed(Rf_ScalarLogical(FALSE)));
    R_PreserveObject(all);
    kept = all;
    UNPROTECT(1);
  }
  SEXP str(const std::string& s) {
    auto it = chars.find(s);
    if (it != chars.end()) return it->second;
    SEXP c = r_string(s);
    chars.emplace(s, c);
    return c;
  }
  // A character vector of v, the one already made for the same content when
  // there is one: residue lists, substituent lists and linkage lists repeat
  // across the records of a batch. k is v's key; a new vector takes its bytes.
  SEXP strings(const std::vector<std::string>& v, Key& k) {
    if (SEXP found = string_vectors.find(k)) return found;
    SEXP out = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(v.size())));
    for (size_t i = 0; i < v.size(); ++i) SET_STRING_ELT(out, static_cast<R_xlen_t>(i), str(v[i]));
    UNPROTECT(1);
    string_vectors.add(k, fixed(out));
    return out;
  }
  SEXP ints(const std::vector<int32_t>& v, Key& k) {
    if (SEXP found = int_vectors.find(k)) return found;
    SEXP out = fixed(r_ints(v));
    int_vectors.add(k, out);
    return out;
  }
  SEXP ints(const std::vector<int32_t>& v) {
    Key k;
    make_key(v, k);
    return ints(v, k);
  }
  // Fetches the table slots a record's lookups will read.
  void prefetch(const Keys& k) const {
    string_vectors.prefetch(k.mono.hash);
    string_vectors.prefetch(k.sub.hash);
    string_vectors.prefetch(k.linkage.hash);
    int_vectors.prefetch(k.edges.hash);
  }
  SEXP anomer(const std::string& a) {
    auto it = anomers.find(a);
    if (it != anomers.end()) return it->second;
    SEXP out = fixed(Rf_ScalarString(str(a)));
    anomers.emplace(a, out);
    return out;
  }

  // The record as its R list: "mono", "sub", "edges", "linkage", "anomer",
  // "alditol", then "floating_parts" and "floating_substituents" when present.
  // New shared vectors take the bytes of their keys.
  SEXP list(const Record& r, Keys& keys) {
    const bool parts = !r.floating_parts.empty(), subs = !r.floating_substituents.empty();
    SEXP out = PROTECT(Rf_allocVector(VECSXP, 6 + (parts ? 1 : 0) + (subs ? 1 : 0)));
    Rf_setAttrib(out, R_NamesSymbol, parts && subs ? names_both : parts ? names_parts : subs ? names_subs : names6);
    SET_VECTOR_ELT(out, 0, strings(r.mono, keys.mono));
    SET_VECTOR_ELT(out, 1, strings(r.sub, keys.sub));
    SET_VECTOR_ELT(out, 2, ints(r.edges, keys.edges));
    SET_VECTOR_ELT(out, 3, strings(r.linkage, keys.linkage));
    SET_VECTOR_ELT(out, 4, anomer(r.anomer));
    SET_VECTOR_ELT(out, 5, r.alditol ? yes : no);
    R_xlen_t at = 6;
    if (parts) {
      SEXP all = Rf_allocVector(VECSXP, static_cast<R_xlen_t>(r.floating_parts.size()));
      SET_VECTOR_ELT(out, at++, all);
      for (size_t k = 0; k < r.floating_parts.size(); ++k) {
        const Part& p = r.floating_parts[k];
        SEXP one = Rf_allocVector(VECSXP, 4);
        SET_VECTOR_ELT(all, static_cast<R_xlen_t>(k), one);
        Rf_setAttrib(one, R_NamesSymbol, part_names);
        SET_VECTOR_ELT(one, 0, Rf_ScalarInteger(p.root));
        SET_VECTOR_ELT(one, 1, ints(p.nodes));
        SET_VECTOR_ELT(one, 2, Rf_ScalarString(str(p.linkage)));
        SET_VECTOR_ELT(one, 3, ints(p.parents));
      }
    }
    if (subs) {
      SEXP all = Rf_allocVector(VECSXP, static_cast<R_xlen_t>(r.floating_substituents.size()));
      SET_VECTOR_ELT(out, at, all);
      for (size_t k = 0; k < r.floating_substituents.size(); ++k) {
        const FloatingSub& f = r.floating_substituents[k];
        SEXP one = Rf_allocVector(VECSXP, 2);
        SET_VECTOR_ELT(all, static_cast<R_xlen_t>(k), one);
        Rf_setAttrib(one, R_NamesSymbol, sub_names);
        SET_VECTOR_ELT(one, 0, Rf_ScalarString(str(f.substituent)));
        SET_VECTOR_ELT(one, 1, ints(f.parents));
      }
    }
    UNPROTECT(1);
    return out;
  }
};

// Keeps an R object alive for as long as the C++ holder lives, whichever way
// the call is left; releasing allocates nothing.
struct Kept {
  SEXP value = R_NilValue;
  void keep(SEXP x) {
    R_PreserveObject(x);
    value = x;
  }
  ~Kept() {
    if (value != R_NilValue) R_ReleaseObject(value);
  }
};

// One parsed input, from a worker to the calling thread.
struct Parsed {
  Record record;
  Keys keys;
  std::string reason;
  bool ok = false;
};

}  // namespace

SEXP native_records_cpp(Rcpp::CharacterVector x, const std::string& parser, Rcpp::List vocab, int threads,
                        bool tree_only) {
  const Vocab base(static_cast<SEXP>(vocab));
  check_vocab_patterns(base, parser);
  Inputs in;
  const size_t n = static_cast<size_t>(x.size());
  // The result list, its "reasons" and its "warnings", held in one protected
  // list while the C++ side is alive.
  Kept held;
  SEXP result = R_NilValue, why = R_NilValue, warnings = R_NilValue;
  Shared shared;
  r_protect([&] {
    read_inputs(x, in);
    SEXP all = PROTECT(Rf_allocVector(VECSXP, 3));
    result = Rf_allocVector(VECSXP, static_cast<R_xlen_t>(n));
    SET_VECTOR_ELT(all, 0, result);
    why = Rf_allocVector(STRSXP, static_cast<R_xlen_t>(n));
    SET_VECTOR_ELT(all, 1, why);
    for (size_t i = 0; i < n; ++i) SET_STRING_ELT(why, static_cast<R_xlen_t>(i), NA_STRING);
    warnings = Rf_allocVector(LGLSXP, static_cast<R_xlen_t>(n));
    SET_VECTOR_ELT(all, 2, warnings);
    std::fill(LOGICAL(warnings), LOGICAL(warnings) + n, FALSE);
    held.keep(all);
    UNPROTECT(1);
    shared.init();
  });

  // Runs on the calling thread for each parsed chunk, in input order.
  auto build = [&](size_t first, std::vector<Parsed>& chunk) {
    r_protect([&] {
      // Slots are fetched a few records ahead, while this record is built.
      constexpr size_t ahead = 4;
      for (size_t j = 0; j < std::min(ahead, chunk.size()); ++j)
        if (chunk[j].ok) shared.prefetch(chunk[j].keys);
      for (size_t j = 0; j < chunk.size(); ++j) {
        if (j + ahead < chunk.size() && chunk[j + ahead].ok) shared.prefetch(chunk[j + ahead].keys);
        const R_xlen_t i = static_cast<R_xlen_t>(first + j);
        Parsed& p = chunk[j];
        if (!p.ok) {
          if (!in.na[first + j]) SET_STRING_ELT(why, i, r_string(p.reason));
          continue;
        }
        const Record& r = p.record;
        LOGICAL(warnings)[i] = r.inner_alditol ? TRUE : FALSE;
        if (r.floating_parts.empty() && tree_only && r.edges.size() / 2 + 1 != r.mono.size()) continue;
        SET_VECTOR_ELT(result, i, shared.list(r, p.keys));
      }
    });
  };

  int residue_parses = 0;
  {
    std::vector<Vocab> copies = run_batch<Parsed>(
        n, in.na, base, threads,
        [&](uint64_t i, Vocab& copy, Parsed& out) {
          thread_local std::string text;  // one buffer per thread, reused
          if (const std::string* failed = in.failure(i)) {
            out.reason = *failed;
            return;
          }
          try {
            text.assign(in.data[i], in.size[i]);
            out.record = parse_direct(text, parser, copy);
            const Record& r = out.record;
            make_key(r.mono, out.keys.mono);
            make_key(r.sub, out.keys.sub);
            make_key(r.linkage, out.keys.linkage);
            make_key(r.edges, out.keys.edges);
            out.ok = true;
          } catch (const std::exception& e) {
            out.reason = e.what();
          }
        },
        build, [] { Rcpp::checkUserInterrupt(); });
    std::set<std::string> decoded;
    for (const auto& copy : copies)
      for (const auto& kv : copy.wurcs_cache) decoded.insert(kv.first);
    residue_parses = static_cast<int>(decoded.size());
  }

  r_protect([&] {
    SEXP names = Rf_getAttrib(x, R_NamesSymbol);
    if (names != R_NilValue) Rf_setAttrib(result, R_NamesSymbol, names);
    Rf_setAttrib(result, Rf_install("reasons"), why);
    Rf_setAttrib(result, Rf_install("warnings"), warnings);
    Rf_setAttrib(result, Rf_install("residue_parses"), Rf_ScalarInteger(residue_parses));
  });
  return result;
}
