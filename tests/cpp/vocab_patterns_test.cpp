#include <gtest/gtest.h>

#include <functional>

#include "convert/convert.hpp"
#include "core/text.hpp"
#include "helpers.hpp"
#include "readers/readers.hpp"

using namespace mo;

namespace {

// The default vocabulary with `extra` more residue names, each a default name
// followed by text that no input below contains, so that the names share
// prefixes with the real ones but change no result.
Vocab grown(size_t extra) {
  const Vocab base = default_vocab();
  Strings monos = base.monos, anomers;
  for (size_t i = 0; i < extra; ++i) monos.push_back(base.monos[i % base.monos.size()] + "x" + std::to_string(i));
  for (const auto& m : monos) anomers.push_back(base.pos(m));
  return Vocab(monos, base.subs, monos, anomers, anomers);
}

std::string outcome(const std::function<std::string()>& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

// Every routine that builds patterns from vocabulary names, on texts that take
// the pattern paths (substituents, unusual tails, branches) as well as the
// plain ones.
Strings results(const Vocab& v) {
  const Strings detect_inputs = {"Galb1-4GlcNAcb", "Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAc", "GlcNAc6S2NAc-olb",
                                 "Man(a1-3)GlcNAc6S2NAc-olb", "Galb4GlcNAcb-", "Gal?S", "Q"};
  const Strings compact_inputs = {"Galb1-4GlcNAcb", "(6S)Galb1-4GlcNAcb", "Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAcb",
                                  "Galb1-4GlcNAc+aldi", "Galb1-4Glc6SNAcb", "Galb1-4Xyz"};
  const Strings short_inputs = {"Galb4GlcNAcb-", "Neu5Aca3Galb4(Fuca3)GlcNAcb-", "Gal6Sb4GlcNAcb-",
                                "Galb4GlcNAc6S2Pa-", "Galb4Xyzb-", "Galb4"};
  const Strings linucs_inputs = {"[][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{}}", "[][b-D-Galp6SO3]{}",
                                 "[][a-D-Manp6P]{}", "[][b-D-Glcp3Me6S]{}"};
  Strings out;
  for (const auto& t : detect_inputs) out.push_back(outcome([&] { return detect(t, v); }));
  for (const auto& t : compact_inputs) out.push_back(outcome([&] { return convert(t, "iupac_compact", v); }));
  for (const auto& t : short_inputs) out.push_back(outcome([&] { return convert(t, "iupac_short", v); }));
  for (const auto& t : linucs_inputs)
    out.push_back(outcome([&] {
      const Record r = parse_direct(t, "linucs", v);
      return join(r.mono, " ") + " | " + join(r.sub, " ");
    }));
  return out;
}

}  // namespace

TEST(VocabPatterns, LargeVocabulariesGiveTheSameResults) {
  const Strings expected = results(default_vocab());
  for (size_t extra : {5000u, 20000u, 100000u}) {
    const Vocab v = grown(extra);
    EXPECT_NO_THROW(check_vocab_patterns(v, "detect"));
    EXPECT_EQ(results(v), expected) << extra << " extra names";
  }
}

TEST(VocabPatterns, TooDeepAVocabularyFailsTheCheckOnce) {
  // Each name extends the one before it, so the alternation nests one group
  // per name: more than the engine's nesting allowance.
  Strings monos;
  for (size_t i = 1; i <= 3000; ++i) monos.push_back(std::string(i, 'Q'));
  const Vocab deep(monos, {"S"}, monos, monos, monos);
  for (const char* routine : {"detect", "iupac_compact", "iupac_short"}) {
    try {
      check_vocab_patterns(deep, routine);
      ADD_FAILURE() << routine << " passed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Vocabulary too large for its name patterns") << routine;
    }
  }
  // Routines without vocabulary patterns do not mind.
  EXPECT_NO_THROW(check_vocab_patterns(deep, "wurcs"));
  EXPECT_NO_THROW(check_vocab_patterns(deep, "linucs"));
  EXPECT_NO_THROW(check_vocab_patterns(default_vocab(), "iupac_short"));
}
