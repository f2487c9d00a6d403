# The first records call of a fresh R process over the distinct real WURCS
# strings, at one thread: every residue is decoded and every pattern it needs
# compiled within the timed call. Each repetition starts a new R process.
path <- file.path(realworld, "wurcs_glycoct_iupac.tsv")
if (!file.exists(path)) {
  cat("first-call: real-world data absent, skipped\n")
} else {
  child <- sprintf(paste(
    "library(motrel); v <- motrel_vocab();",
    "tsv <- utils::read.delim('%s', colClasses = 'character', quote = '', na.strings = character());",
    "x <- unique(tsv$wurcs);",
    "s <- system.time(.Call('_motrel_native_records_cpp', x, 'wurcs', v, 1L, FALSE, PACKAGE = 'motrel'))[['elapsed']];",
    "cat(length(x), s, '\\n')"), normalizePath(path))
  runs <- vapply(seq_len(5), function(i) {
    out <- system2(file.path(R.home("bin"), "Rscript"), c("-e", shQuote(child)), stdout = TRUE)
    as.numeric(strsplit(trimws(out[length(out)]), " ")[[1]])[2]
  }, 0)
  n <- length(unique(utils::read.delim(path, colClasses = "character", quote = "", na.strings = character())$wurcs))
  cat(sprintf("First WURCS records call in a new process (%d distinct strings, 1 thread):\n", n))
  cat(sprintf("  median of 5: %.4f s  (%.0f inputs/s)\n", stats::median(runs), n / stats::median(runs)))
}
