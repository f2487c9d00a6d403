// The auxiliary routine: one lookup request per call, in the calling thread.
// It forwards the WURCS and GlycoCT operations, hands out residue tables,
// maps names element-wise through the vocabulary and narrows the candidate
// parents of one floating part against occupied positions given by R.
#include <Rcpp.h>

#include <map>

#include "../core/number.hpp"
#include "../core/occupancy.hpp"
#include "../core/tables.hpp"
#include "../core/text.hpp"
#include "../core/vocab.hpp"
#include "aux_args.hpp"
#include "routines.hpp"

using namespace mo;

namespace {

const Table* named_table(const std::string& name) {
  static const std::pair<const char*, const Table*> tables[] = {
      {"extended", &extended_table},
      {"glycam", &glycam_table},
      {"linucs", &linucs_table},
      {"wurcs", &wurcs_table},
      {"wurcs_unknown", &wurcs_unknown_table},
      {"wurcs_alditol", &wurcs_alditol_table},
      {"wurcs_ambiguous", &wurcs_ambiguous_table},
  };
  for (const auto& t : tables)
    if (name == t.first) return t.second;
  return nullptr;
}

// A built-in table, or a table derived from the vocabulary's concrete names:
// "unusual" pairs a name with its D-/L- configured forms, "furanose" a name
// with its furanose form. Values named by their keys.
SEXP map_table(Rcpp::List& args, Rcpp::List& list, const Vocab& vocab) {
  const auto name = arg<std::string>(args, "name");
  Table rows;
  if (const Table* table = named_table(name)) {
    rows = *table;
  } else {
    const auto concrete = Rcpp::as<std::vector<std::string>>(list["concrete"]);
    const bool unusual = name == "unusual";
    const bool furanose = name == "furanose";
    for (const auto& r : concrete) {
      if (unusual && (starts(r, "D-") || starts(r, "L-"))) {
        std::string stem = r.substr(2);
        if (vocab.config_variant.count(stem)) rows.emplace_back(std::move(stem), r);
      } else if (furanose) {
        for (const auto& entry : vocab.furanose_names)
          if (entry.second == r) rows.push_back(entry);
      }
    }
  }
  std::vector<std::string> keys, values;
  keys.reserve(rows.size());
  values.reserve(rows.size());
  for (auto& row : rows) {
    keys.push_back(std::move(row.first));
    values.push_back(std::move(row.second));
  }
  Rcpp::CharacterVector out(r_strings(values));
  out.attr("names") = Rcpp::CharacterVector(r_strings(keys));
  return out;
}

enum class Mapping { furanose, ringless, configuration, anomer, invert };

SEXP elementwise(Mapping mapping, Rcpp::List& args, const Vocab& vocab) {
  const auto x = arg<Rcpp::CharacterVector>(args, "x");
  Rcpp::CharacterVector configuration(0);
  if (arg_find(args, "configuration")) configuration = arg<Rcpp::CharacterVector>(args, "configuration");

  // The first furanose key, in key order, of each furanose form.
  std::map<std::string, std::string> ringless;
  if (mapping == Mapping::ringless)
    for (const auto& entry : vocab.furanose_names) ringless.emplace(entry.second, entry.first);

  const R_xlen_t n = x.size();
  Rcpp::CharacterVector out(n, NA_STRING);
  for (R_xlen_t i = 0; i < n; ++i) {
    SEXP e = STRING_ELT(x, i);
    if (e == NA_STRING) continue;
    std::string s(CHAR(e), static_cast<size_t>(LENGTH(e)));
    if (mapping == Mapping::furanose) {
      auto it = vocab.furanose_names.find(s);
      if (it != vocab.furanose_names.end()) s = it->second;
    } else if (mapping == Mapping::ringless) {
      auto it = ringless.find(s);
      if (it != ringless.end()) s = it->second;
    } else if (mapping == Mapping::configuration) {
      if (configuration.size() > 0) {
        SEXP c = STRING_ELT(configuration, i % configuration.size());
        if (c != NA_STRING) s = vocab.config(s, std::string(CHAR(c), static_cast<size_t>(LENGTH(c))));
      }
    } else if (mapping == Mapping::anomer) {
      s = vocab.pos(s);
    } else {
      for (char& ch : s) {
        switch (ch) {
          case 'D': ch = 'L'; break;
          case 'L': ch = 'D'; break;
          case 'd': ch = 'l'; break;
          case 'l': ch = 'd'; break;
          default: break;
        }
      }
    }
    SET_STRING_ELT(out, i, r_string(s));
  }
  return out;
}

// An occupied entry as a message shows it, its carriage return written \r.
std::string shown(const std::string& entry) {
  std::string out;
  for (char c : entry) {
    if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Occupied positions as R gives them: a residue number, one carriage return
// and the position text. An entry of any other shape, or a residue number
// that does not fit an int, fails the call with a message naming the entry.
Occupied occupied_from(const std::vector<std::string>& texts) {
  Occupied out;
  for (size_t i = 0; i < texts.size(); ++i) {
    Strings pieces = split(texts[i], '\r', true);
    const std::string entry = "Invalid native helper argument \"occupied\": entry " + std::to_string(i + 1);
    if (pieces.size() != 2 || pieces[0].empty() || pieces[0].find_first_not_of("0123456789") != std::string::npos)
      fail(entry + " is not a residue number and a position joined by one carriage return: \"" + shown(texts[i]) +
           "\"");
    out.emplace(read_int(pieces[0], (entry + " residue number").c_str()), std::move(pieces[1]));
  }
  return out;
}

SEXP normalize(const std::string& helper, Rcpp::List& args) {
  const auto parents = arg_ints(args, "parents");
  const auto implicit = arg_ints(args, "implicit");
  const Occupied occupied = occupied_from(arg<std::vector<std::string>>(args, "occupied"));
  const auto context = arg<std::string>(args, "context");
  const bool sub = helper == "floating_sub";
  const auto text = arg<std::string>(args, sub ? "substituent" : "linkage");
  std::pair<std::string, Ints> result;
  try {
    if (sub)
      result = normalize_sub(parents, implicit, text, occupied);
    else
      result.second = normalize_parents(parents, implicit, text, occupied);
  } catch (const std::runtime_error& e) {
    // The narrowing's own failures are reworded for the floating part in
    // hand; anything else passes through as it is.
    const std::string what = e.what();
    if (what == "Unrepresentable parent-position combinations")
      fail("Can't represent the feasible parent-position combinations for a " + context +
           " after excluding occupied carbon positions.");
    if (what == "No feasible parent after excluding occupied carbon positions" ||
        what == "No feasible parent after excluding occupied acceptor positions")
      fail("No feasible parent remains for a " + context + " after excluding occupied " +
           (sub ? "carbon" : "acceptor") + " positions.");
    throw;
  }
  if (!sub) return Rcpp::IntegerVector(r_ints(result.second));
  return Rcpp::List::create(Rcpp::Named("substituent") = Rcpp::CharacterVector(r_strings({result.first})),
                            Rcpp::Named("parents") = Rcpp::IntegerVector(r_ints(result.second)));
}

}  // namespace

SEXP native_aux_cpp(const std::string& helper, Rcpp::List args, Rcpp::List vocab) {
  const Vocab v(static_cast<SEXP>(vocab));
  if (starts(helper, "wurcs_")) return wurcs_aux(helper.substr(6), args, v);
  if (starts(helper, "ct_")) return glycoct_aux(helper.substr(3), args, v);
  if (helper == "map") return map_table(args, vocab, v);
  if (helper == "furanose") return elementwise(Mapping::furanose, args, v);
  if (helper == "ringless") return elementwise(Mapping::ringless, args, v);
  if (helper == "configuration") return elementwise(Mapping::configuration, args, v);
  if (helper == "anomer") return elementwise(Mapping::anomer, args, v);
  if (helper == "invert") return elementwise(Mapping::invert, args, v);
  if (helper == "floating_sub" || helper == "floating_parents") return normalize(helper, args);
  fail("Unknown native helper");
}
