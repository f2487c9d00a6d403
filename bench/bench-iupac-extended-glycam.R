# GlyCAM-IUPAC and IUPAC extended conversion over real structures. The
# real-world collections hold no IUPAC-extended text, so the same GlyCAM
# structures are also written out residue by residue in IUPAC extended
# (DGalp[6S]b1-4 as β-D-Galp6S-(1→4)) and converted from there.
glycam_cells <- function(file, index) {
  path <- file.path(realworld, file)
  if (!file.exists(path)) return(character())
  f <- strsplit(readLines(path, warn = FALSE)[-1], "\t", fixed = TRUE)
  x <- vapply(f, function(r) if (length(r) >= index) r[[index]] else "", "")
  x[nzchar(x)]
}

glycam_to_extended <- function(x) {
  residue <- "[A-Za-z0-9]+?(?:\\[[^]]*\\])*[ab?][0-9?]-(?:[0-9?]|[A-Za-z][A-Za-z0-9]*)"
  one <- function(tok) {
    parts <- regmatches(tok, regexec("^([DL]?)(.*?)((?:\\[[^]]*\\])*)([ab?])([0-9?])-(.*)$", tok, perl = TRUE))
    vapply(parts, function(p) {
      mods <- gsub("A(,|\\])", "Ac\\1", p[[4]])
      mods <- gsub("[][,]", "", mods)
      anomer <- switch(p[[5]], a = "\u03b1", b = "\u03b2", "?")
      config <- if (nzchar(p[[2]])) p[[2]] else "?"
      parent <- if (grepl("^[0-9?]$", p[[7]])) paste0(p[[7]], ")") else ""
      # GlyCAM spells Kdn in capitals.
      paste0(anomer, "-", config, "-", sub("KDN", "Kdn", p[[3]], fixed = TRUE), mods, "-(", p[[6]], "\u2192", parent)
    }, "")
  }
  m <- gregexpr(residue, x, perl = TRUE)
  regmatches(x, m) <- lapply(regmatches(x, m), one)
  gsub(")(\u03b1|\u03b2|\\?)", ")-\\1", x)
}

glycam <- c(glycam_cells("iupac_condensed_compact_glycam.tsv", 4), glycam_cells("wurcs_glycoct_iupac.tsv", 7))
if (!length(glycam)) {
  cat("iupac-extended-glycam: real-world data absent, skipped\n")
} else {
  convert_call <- function(converter) function(x, t)
    .Call("_motrel_native_convert_cpp", x, converter, vocab, t, PACKAGE = "motrel")
  set.seed(2)
  x <- sample(grow(glycam, 200000))
  bench_batch(sprintf("glycam_iupac convert (%d real strings, shuffled)", length(glycam)), x,
              convert_call("glycam_iupac"))
  bench_batch(sprintf("iupac_extended convert (the same %d structures, shuffled)", length(glycam)),
              glycam_to_extended(x), convert_call("iupac_extended"))
}
