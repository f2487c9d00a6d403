test_that("IUPAC short converts to IUPAC condensed; NA and failures give NA", {
  x <- c(plain = "Neu5Aca3Galb4(Fuca3)GlcNAcb-", subst = "Gal6Sb4GlcNAcb-", ac9 = "Neu5Ac9Aca6Galb-",
         alt = "Gal?3/6Galb-", none = NA, empty = "", open = "Galb4GlcNAcb", stray = "Galb4 GlcNAcb-",
         unknown = "Xyzb4GlcNAcb-")
  expect_identical(convert(x, "iupac_short"),
                   c(plain = "Neu5Ac(a2-3)Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-", subst = "Gal6S(b1-4)GlcNAc(b1-",
                     ac9 = "Neu5Ac9Ac(a2-6)Gal(b1-", alt = "Gal(?1-3/6)Gal(b1-", none = NA, empty = NA,
                     open = NA, stray = NA, unknown = NA))
})

test_that("IUPAC compact converts to IUPAC condensed and passes unknown text through", {
  x <- c(branch = "Neu5Aca2-3Galb1-4(Fuca1-3)GlcNAcb", sialic = "NeuAca2-3Galb", prefix = "(3S)(6S)Galb1-4Glcb",
         bar = "Galb1-3|6GlcNAcb", aldi = "Galb1-4Glcb+aldi", bare = "Galb1-4Glc", none = NA,
         unknown = "Galb1-4Xyz", empty = "")
  expect_identical(convert(x, "iupac_compact"),
                   c(branch = "Neu5Ac(a2-3)Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-", sialic = "Neu5Ac(a2-3)Gal(b1-",
                     prefix = "Gal3S6S(b1-4)Glc(b1-", bar = "Gal(b1-3/6)GlcNAc(b1-", aldi = "Gal(b1-4)Glc-ol(?1-",
                     bare = "Gal(b1-4)Glc(?1-", none = NA, unknown = "Gal(b1-4)Xyz", empty = ""))
})

test_that("results do not depend on the thread count", {
  short <- c(samples("iupac_short"), "Galb4", "", "Xyzb-", "Gal6Sb4 Glcb-", "Kdna8Kdna-", "((Glcb-",
             "Galb4)GlcNAcb-", "Gal?Sa3Glcb-")
  compact <- c(samples("iupac_compact"), "Galb1-4Xyz", "", "(S)Gal", "Gal(b1-4)Glcb", "(((", "Glc6S",
               "Neu5,9Ac2a2-6Galb")
  set.seed(3)
  for (case in list(list("iupac_short", short), list("iupac_compact", compact))) {
    x <- sample(case[[2]], 1000, replace = TRUE)
    x[sample(1000, 80)] <- NA
    names(x) <- paste0("s", seq_along(x))
    one <- convert(x, case[[1]], threads = 1L)
    expect_identical(names(one), names(x))
    expect_true(all(is.na(one[is.na(x)])))
    for (t in c(4L, 2L, 8L)) expect_identical(convert(x, case[[1]], threads = t), one, label = paste(case[[1]], t))
    expect_identical(convert(x[1:300], case[[1]], threads = 4L), one[1:300])
  }
})

test_that("real-world compact strings convert alike on 1 and 4 threads", {
  tsv <- utils::read.delim(realworld("iupac_condensed_compact_glycam.tsv"), colClasses = "character",
                           quote = "", na.strings = character())
  x <- tsv$iupac_compact[nzchar(tsv$iupac_compact)]
  one <- convert(x, "iupac_compact", threads = 1L)
  expect_false(anyNA(one))
  expect_identical(convert(x, "iupac_compact", threads = 4L), one)
  cfg <- utils::read.delim(realworld("cfg_linear_glycosuitedb_human.tsv"), colClasses = "character", quote = "")
  expect_identical(convert(cfg[[2]], "iupac_compact", threads = 4L), convert(cfg[[2]], "iupac_compact"))
  # None of these is IUPAC short: every one fails, on any thread count.
  expect_identical(convert(cfg[[2]], "iupac_short", threads = 4L), rep(NA_character_, nrow(cfg)))
})
