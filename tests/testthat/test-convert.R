sample_labels <- c(
  linear_code = "parse_linear_code", iupac_condensed = "parse_iupac_condensed",
  iupac_short = "parse_iupac_short", iupac_compact = "parse_iupac_compact",
  iupac_extended = "parse_iupac_extended", glycam_iupac = "parse_glycam_iupac",
  gwb = "parse_gwb", kcf = "parse_kcf", linucs = "parse_linucs",
  strucgp = "parse_strucgp_struc", pglyco = "parse_pglyco_struc",
  wurcs = "parse_wurcs", glycoct = "parse_glycoct"
)

test_that("detect labels strings, NA stays NA, and the empty text gets a label", {
  x <- c(NA, "WURCS=2.0/1,1,0/[a2122h-1b_1-5]/1/", "", "Gal(b1-4)GlcNAc(b1-", "Galb4GlcNAcb-",
         "Galb1-4GlcNAcb", "Gal", "NeuAc", "Ma3(Ma6)Mb4GNb4GNb")
  expect_identical(convert(x, "detect"),
                   c(NA, "parse_wurcs", "parse_linear_code", "parse_iupac_condensed", "parse_iupac_short",
                     "parse_iupac_compact", "parse_iupac_compact", "parse_iupac_compact", "parse_linear_code"))
})

test_that("every bundled sample of the converted notations, KCF and LINUCS is detected as its own notation", {
  for (name in c("linear_code", "iupac_condensed", "iupac_short", "iupac_compact", "iupac_extended",
                 "glycam_iupac", "gwb", "kcf", "linucs")) {
    x <- samples(name)
    expect_gt(length(x), 2, label = name)
    expect_identical(unname(convert(x, "detect")), rep(sample_labels[[name]], length(x)), label = name)
  }
})

test_that("every bundled sample of every converter converts to text detected as IUPAC condensed", {
  for (name in c("linear_code", "iupac_short", "iupac_compact", "iupac_extended", "glycam_iupac", "gwb")) {
    x <- samples(name)
    expect_gt(length(x), 2, label = name)
    out <- convert(x, name)
    expect_false(anyNA(out), label = name)
    expect_identical(unname(convert(out, "detect")), rep("parse_iupac_condensed", length(x)), label = name)
  }
})

test_that("Linear Code converts to IUPAC condensed and failures become NA", {
  x <- c(core = "Ma3(Ma6)Mb4GNb4GNb", sia = "NNa3Ab4GNb", fur = "A^b", bad = "Ma3", none = NA,
         aglycon = "Gb#PDol", empty = "")
  expect_identical(convert(x, "linear_code"),
                   c(core = "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-",
                     sia = "Neu5Ac(a2-3)Gal(b1-4)GlcNAc(b1-", fur = "Galf(b1-", bad = NA, none = NA,
                     aglycon = NA, empty = NA))
})

test_that("every bundled Linear Code sample converts", {
  x <- samples("linear_code")
  skip_if(!length(x), "no Linear Code samples")
  out <- convert(x, "linear_code")
  expect_false(anyNA(out))
  expect_identical(unname(convert(out, "detect")), rep("parse_iupac_condensed", length(x)))
})

test_that("iupac_condensed passes every non-NA input through", {
  x <- c("Gal(b1-4)GlcNAc(b1-", "", "not a glycan", NA, "\u03b2-D-Galp")
  expect_identical(convert(x, "iupac_condensed"), x)
})

test_that("an unknown converter gives all NA, not an error", {
  x <- c("Ma3Mb", NA, "Gal(b1-4)GlcNAc(b1-", "")
  for (name in c("Detect", "LINEAR_CODE", "nope", "")) {
    expect_identical(convert(x, name), rep(NA_character_, 4), label = name)
  }
  big <- rep(c("Ma3Mb", "GNb"), 200)
  expect_identical(convert(big, "nope", threads = 4L), rep(NA_character_, 400))
})

test_that("names are copied and an empty input gives an empty vector", {
  expect_identical(names(convert(c(a = "GNb", b = NA), "detect")), c("a", "b"))
  expect_null(names(convert(c("GNb", "Mb"), "linear_code")))
  expect_identical(convert(character(), "detect"), character())
  expect_identical(convert(character(), "linear_code"), character())
  expect_null(attributes(convert(c("GNb", "x"), "linear_code")))
})

test_that("results do not depend on the thread count", {
  pool <- c(unlist(lapply(names(sample_labels), samples)), "Ma3", "", "Gb#PDol", "Zb", "A^b", "M??Mb",
            "Ma3/6Mb", "Xyz", "(N(H))", "A2B1bB5ba")
  set.seed(7)
  x <- sample(pool, 1000, replace = TRUE)
  x[sample(1000, 100)] <- NA
  names(x) <- paste0("s", seq_along(x))
  for (mode in c("detect", "linear_code", "iupac_condensed")) {
    one <- convert(x, mode, threads = 1L)
    expect_identical(names(one), names(x))
    expect_true(all(is.na(one[is.na(x)])))
    for (t in list(4L, 2L, 64L, 1000L, 0L, -3L, NA_integer_)) {
      expect_identical(convert(x, mode, threads = t), one, label = paste(mode, t))
    }
  }
  # 300 inputs, the fewest that leave the calling thread alone, and 255, the most that do not.
  for (n in c(255, 256, 300)) {
    y <- x[seq_len(n)]
    expect_identical(convert(y, "detect", threads = 4L), convert(y, "detect", threads = 1L))
  }
})

test_that("real-world strings give the same answers on 1 and 4 threads", {
  tsv <- utils::read.delim(realworld("iupac_condensed_compact_glycam.tsv"), colClasses = "character",
                           quote = "", na.strings = character())
  lc <- utils::read.delim(realworld("linear_code.tsv"), header = FALSE, colClasses = "character", quote = "")
  x <- c(head(tsv$iupac_condensed, 500), head(tsv$iupac_compact, 500), lc[[2]])
  expect_identical(convert(x, "detect", threads = 4L), convert(x, "detect", threads = 1L))
  expect_identical(convert(lc[[2]], "linear_code", threads = 4L), convert(lc[[2]], "linear_code", threads = 1L))
})

test_that("argument errors carry Rcpp's messages, the converter checked first", {
  expect_error(convert("GNb", c("detect", "linear_code")),
               "Expecting a single string value: [type=character; extent=2].", fixed = TRUE)
  expect_error(convert("GNb", 1), "Expecting a single string value: [type=double; extent=1].", fixed = TRUE)
  # Both the converter and the thread count are bad: the converter is reported.
  expect_error(convert("GNb", character(), threads = 1:2),
               "Expecting a single string value: [type=character; extent=0].", fixed = TRUE)
  expect_error(convert("GNb", "detect", threads = 1:2), "Expecting a single value: [extent=2].", fixed = TRUE)
  # The thread count is converted before the input vector.
  expect_error(convert(sum, "detect", threads = integer()), "Expecting a single value: [extent=0].", fixed = TRUE)
  expect_error(convert(sum, "detect"), "Not compatible with STRSXP: [type=builtin].", fixed = TRUE)
})

test_that("a malformed vocabulary fails the call before any input", {
  short <- vocab
  short$anomer <- short$anomer[-1]
  expect_error(convert(NA_character_, "detect", v = short), "Mismatched native vocabulary columns", fixed = TRUE)
  expect_error(convert("GNb", "linear_code", v = vocab[c("mono", "sub")]), "Index out of bounds: [index='concrete'].",
               fixed = TRUE)
  expect_error(convert("GNb", "detect", v = unname(vocab)), "Object was created without names.", fixed = TRUE)
})

test_that("the Greek letters and the arrow of IUPAC extended pass detection and conversion in any locale", {
  x <- c(utf8 = "\u03b2-D-Galp-(1\u21924)-\u03b2-D-GlcpNAc-(1\u2192",
         latin1 = iconv("Gal\u00e9", "UTF-8", "latin1"))
  expect_identical(convert(x[["utf8"]], "detect"), "parse_iupac_extended")
  out <- convert(x, "iupac_extended")
  expect_identical(out[["utf8"]], "Gal(b1-4)GlcNAc(b1-")
  # Passed through unchanged, the latin1 text comes back as the same text in UTF-8.
  same <- convert(x, "iupac_condensed")
  expect_identical(same, x)
  expect_identical(Encoding(same[["latin1"]]), "UTF-8")
  expect_identical(Encoding(convert("\u03b2", "iupac_condensed")), "UTF-8")
  bytes <- "\u03b2"
  Encoding(bytes) <- "bytes"
  expect_identical(convert(c(bytes, "Gal"), "iupac_condensed"), c(NA, "Gal"))
})
