a <- "\u03b1"
b <- "\u03b2"
to <- "\u2192"

test_that("IUPAC extended converts to IUPAC condensed; failures and NA give NA", {
  x <- c(core = paste0(a, "-D-Manp-(1", to, "3)[", a, "-D-Manp-(1", to, "6)]", b, "-D-Manp-(1", to, "4)-", b,
                       "-D-GlcpNAc-(1", to),
         words = "alpha-D-Galp-(1->3)beta-D-Galp-(1->",
         config = paste0(a, "-L-Fucp-(1->2)", a, "-D-Fucp-(1->3)", a, "-L-Galp-(1->3)", b, "-D-GalpNAc-(1->"),
         hyphen = paste0(b, "-D-Galp-(1->4)-[", a, "-L-Fucp-(1->3)]-", b, "-D-GlcpNAc-(1->"),
         hexnac = paste0(b, "-D-Galp-(1->3/6)?-HexNAc"),
         heptose = paste0("L-gro-", a, "-D-manHepp-(1->3)", a, "-D-Manp-(1->"),
         spaced = paste0(b, "-D-Galp-(1->4) -[", a, "-L-Fucp-(1->3)]\n", b, "-D-GlcpNAc-(1->"),
         # Text that is not read, or a link left open before the next residue,
         # fails rather than dropping a residue.
         dropped = paste0("b-D-Galp-(1->4)", b, "-D-GlcpNAc-(1->"),
         unclosed = paste0(b, "-D-Galp-(1->4", b, "-D-Glcp-(1->"),
         skipped = "xyz", empty = "",
         unknown = paste0(a, "-D-Foop-(1->3)", b, "-D-Glcp-(1->"),
         none = NA)
  expect_identical(convert(x, "iupac_extended"),
                   c(core = "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-", words = "Gal(a1-3)Gal(b1-",
                     config = "Fuc(a1-2)D-Fuc(a1-3)L-Gal(a1-3)GalNAc(b1-",
                     hyphen = "Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-", hexnac = "Gal(b1-3/6)HexNAc(?1-",
                     heptose = "LDmanHep(a1-3)Man(a1-", spaced = "Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-", dropped = NA,
                     unclosed = NA, skipped = NA, empty = NA, unknown = NA, none = NA))
})

test_that("GlyCAM-IUPAC converts to IUPAC condensed; failures and NA give NA", {
  x <- c(core = "DManpa1-6[DManpa1-3]DManpb1-4DGlcpNAcb1-4DGlcpNAcb1-OH",
         mods = "DNeup5Ac[9A]a2-6DGalp[6S,3S]b1-4DGlcpb1-OMe",
         config = "LFucpa1-2DFucpa1-3LGalpb1-?DKDNpa2-OH",
         space = "DGalpb1-4 DGlcpb1-OH", empty = "", unknown = "DFoopb1-OH",
         twodigit = "DGalpb1-10DGlcpb1-OH", none = NA)
  expect_identical(convert(x, "glycam_iupac"),
                   c(core = "Man(a1-6)[Man(a1-3)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-",
                     mods = "Neu5Ac9Ac(a2-6)Gal6S3S(b1-4)Glc(b1-",
                     config = "Fuc(a1-2)D-Fuc(a1-3)L-Gal(b1-?)Kdn(a2-",
                     space = NA, empty = NA, unknown = NA, twodigit = NA, none = NA))
})

test_that("results do not depend on the thread count", {
  pool <- c(samples("iupac_extended"), samples("glycam_iupac"), "xyz", "", "DFoopb1-OH",
            paste0(a, "-D-Foop-(1->3)"), "DGalpb1-4 DGlcpb1-OH", paste0(b, "-D-Galp-(1->4)-[", a, "-L-Fucp-(1->3)]"),
            "DGalp[6S]b1-4DGlcpb1-OH", paste0("\xce", b, "-D-Galp-(1->"))
  set.seed(11)
  x <- sample(pool, 1200, replace = TRUE)
  x[sample(1200, 100)] <- NA
  names(x) <- paste0("s", seq_along(x))
  for (mode in c("iupac_extended", "glycam_iupac")) {
    one <- convert(x, mode, threads = 1L)
    expect_identical(names(one), names(x))
    expect_true(all(is.na(one[is.na(x)])))
    expect_true(any(!is.na(one)))
    for (t in c(2L, 4L, 8L)) expect_identical(convert(x, mode, threads = t), one, label = paste(mode, t))
    y <- x[1:300]
    expect_identical(convert(y, mode, threads = 4L), convert(y, mode, threads = 1L), label = mode)
  }
})

test_that("real-world GlyCAM strings convert, the same on 1 and 4 threads", {
  tsv <- utils::read.delim(realworld("iupac_condensed_compact_glycam.tsv"), colClasses = "character",
                           quote = "", na.strings = character())
  x <- tsv$glycam_iupac[nzchar(tsv$glycam_iupac)]
  one <- convert(x, "glycam_iupac", threads = 1L)
  expect_identical(convert(x, "glycam_iupac", threads = 4L), one)
  ok <- !is.na(one)
  expect_gt(sum(ok), 0)
  expect_identical(unname(convert(one[ok], "detect")), rep("parse_iupac_condensed", sum(ok)))
})

# Writes GlyCAM residues out in IUPAC extended: DGalp[6S]b1-4 as β-D-Galp6S-(1→4).
glycam_to_extended <- function(x) {
  residue <- "[A-Za-z0-9]+?(?:\\[[^]]*\\])*[ab?][0-9?]-(?:[0-9?]|[A-Za-z][A-Za-z0-9]*)"
  one <- function(tok) {
    parts <- regmatches(tok, regexec("^([DL]?)(.*?)((?:\\[[^]]*\\])*)([ab?])([0-9?])-(.*)$", tok, perl = TRUE))
    vapply(parts, function(p) {
      mods <- gsub("[][,]", "", gsub("A(,|\\])", "Ac\\1", p[[4]]))
      anomer <- switch(p[[5]], a = a, b = b, "?")
      config <- if (nzchar(p[[2]])) p[[2]] else "?"
      parent <- if (grepl("^[0-9?]$", p[[7]])) paste0(p[[7]], ")") else ""
      paste0(anomer, "-", config, "-", sub("KDN", "Kdn", p[[3]], fixed = TRUE), mods, "-(", p[[6]], to, parent)
    }, "")
  }
  m <- gregexpr(residue, x, perl = TRUE)
  regmatches(x, m) <- lapply(regmatches(x, m), one)
  gsub(paste0(")(", a, "|", b, "|\\?)"), ")-\\1", x)
}

test_that("real-world structures written in IUPAC extended give the text their GlyCAM form gives", {
  tsv <- utils::read.delim(realworld("iupac_condensed_compact_glycam.tsv"), colClasses = "character",
                           quote = "", na.strings = character())
  x <- tsv$glycam_iupac[nzchar(tsv$glycam_iupac)]
  expect_identical(glycam_to_extended(c("DGalp[6S]b1-4[LFucpa1-3]DGlcpNAcb1-OH", "DKDNpa2-OH")),
                   c(paste0(b, "-D-Galp6S-(1", to, "4)[", a, "-L-Fucp-(1", to, "3)]", b, "-D-GlcpNAc-(1", to),
                     paste0(a, "-D-Kdnp-(2", to)))
  ext <- glycam_to_extended(x)
  out <- convert(ext, "iupac_extended", threads = 4L)
  expect_identical(out, convert(ext, "iupac_extended", threads = 1L))
  expect_identical(out, convert(x, "glycam_iupac"))
})
