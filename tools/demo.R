# Reads every bundled sample structure: detects its notation when the convert
# routine is available, parses the notations with a reader into records, and
# converts the others to IUPAC-condensed text.
library(motrel)

vocab <- motrel_vocab()
routines <- names(getDLLRegisteredRoutines("motrel")$.Call)
parsers <- c("pglyco", "strucgp", "linucs", "kcf", "wurcs", "glycoct")

samples <- function(path) {
  x <- readLines(path, warn = FALSE)
  x <- x[nzchar(trimws(x)) & !startsWith(x, "#")]
  gsub("\\n", "\n", x, fixed = TRUE)
}

show_record <- function(r) {
  cat(sprintf("    residues: %s\n", paste(r$mono, ifelse(nzchar(r$sub), paste0("[", r$sub, "]"), ""),
                                          sep = "", collapse = " ")))
  if (length(r$linkage)) {
    e <- matrix(r$edges, nrow = 2)
    cat(sprintf("    links (child(linkage)parent): %s\n", paste0(e[2, ], "(", r$linkage, ")", e[1, ], collapse = " ")))
  }
  cat(sprintf("    anomer %s%s\n", r$anomer, if (r$alditol) ", alditol" else ""))
  for (p in r$floating_parts)
    cat(sprintf("    floating %s at %s on %s\n", paste(p$nodes, collapse = ","), p$linkage,
                if (length(p$parents)) paste(p$parents, collapse = "|") else "any residue"))
  for (s in r$floating_substituents)
    cat(sprintf("    floating %s on %s\n", s$substituent,
                if (length(s$parents)) paste(s$parents, collapse = "|") else "any residue"))
}

files <- sort(list.files(system.file("extdata", "samples", package = "motrel"), full.names = TRUE))
for (f in files) {
  notation <- sub("\\.txt$", "", basename(f))
  x <- samples(f)
  cat(sprintf("\n== %s (%d samples)\n", notation, length(x)))
  detected <- if ("_motrel_native_convert_cpp" %in% routines)
    .Call("_motrel_native_convert_cpp", x, "detect", vocab, 1L, PACKAGE = "motrel") else rep(NA, length(x))
  if (notation %in% parsers) {
    out <- .Call("_motrel_native_records_cpp", x, notation, vocab, 1L, FALSE, PACKAGE = "motrel")
    for (i in seq_along(x)) {
      cat(sprintf("  %s%s\n", gsub("\n", " ", x[i], fixed = TRUE),
                  if (is.na(detected[i])) "" else paste0("   [detected: ", detected[i], "]")))
      if (is.null(out[[i]])) cat(sprintf("    failed: %s\n", attr(out, "reasons")[i])) else show_record(out[[i]])
    }
  } else {
    conv <- if ("_motrel_native_convert_cpp" %in% routines)
      .Call("_motrel_native_convert_cpp", x, notation, vocab, 1L, PACKAGE = "motrel") else rep(NA, length(x))
    for (i in seq_along(x))
      cat(sprintf("  %s\n    detected: %s\n    IUPAC-condensed: %s\n", x[i], detected[i],
                  if (is.na(conv[i])) "(no conversion)" else conv[i]))
  }
}
