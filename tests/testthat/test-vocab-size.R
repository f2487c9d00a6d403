# Vocabularies far from the bundled one: very long names, many names, and names
# that nest too deeply for a pattern.

test_that("a very long name in the vocabulary changes nothing for other texts", {
  for (column in c("sub", "mono")) {
    v <- vocab
    long <- strrep("Q", 1e5)
    v[[column]] <- c(long, v[[column]])
    if (column == "mono") v$source_anomer <- c("1", v$source_anomer)
    expect_identical(convert("Galb1-4GlcNAcb", "iupac_compact", v = v), "Gal(b1-4)GlcNAc(b1-")
    expect_identical(convert("Galb4GlcNAcb-", "iupac_short", v = v), "Gal(b1-4)GlcNAc(b1-")
    expect_identical(convert("Galb1-4GlcNAcb", "detect", v = v), "parse_iupac_compact")
    expect_identical(records("[][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{}}", "linucs", v = v)[[1]]$mono,
                     c("GlcNAc", "Gal"))
  }
})

test_that("20,000 more residue names give the same results on many threads", {
  x <- rep(c("Galb1-4GlcNAcb", "Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAcb", "(6S)Galb1-4GlcNAcb", "Galb1-4GlcNAc+aldi"),
           100)
  n <- 20000
  v <- vocab
  extra <- paste0(v$mono[(seq_len(n) - 1) %% length(v$mono) + 1], "x", seq_len(n))
  v$mono <- c(v$mono, extra)
  v$source_anomer <- c(v$source_anomer, rep("1", n))
  for (cv in c("iupac_compact", "detect"))
    expect_identical(convert(x, cv, threads = 4L, v = v), convert(x, cv, threads = 4L))
})

test_that("a vocabulary too deep for its patterns fails the call once", {
  v <- vocab
  deep <- strrep("Q", seq_len(3000))
  v$mono <- c(v$mono, deep)
  v$source_anomer <- c(v$source_anomer, rep("1", length(deep)))
  for (cv in c("iupac_compact", "iupac_short", "detect"))
    expect_error(convert("Galb1-4GlcNAcb", cv, v = v), "Vocabulary too large for its name patterns", fixed = TRUE)
  # Routines that build no pattern from the names still work.
  expect_identical(convert("Gal(b1-4)GlcNAc(b1-", "iupac_condensed", v = v), "Gal(b1-4)GlcNAc(b1-")
})
