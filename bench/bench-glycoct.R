# GlycoCT records over the real GlycoCT texts of the paired WURCS/GlycoCT
# collection and the named N-glycans, repeated to 200,000 inputs.
glycoct_cells <- function(file, index) {
  path <- file.path(realworld, file)
  if (!file.exists(path)) return(character())
  rows <- strsplit(readLines(path, warn = FALSE)[-1], "\t", fixed = TRUE)
  x <- vapply(rows, function(r) if (length(r) >= index) r[[index]] else "", "")
  gsub("\\n", "\n", x[nzchar(x)], fixed = TRUE)
}
x <- c(glycoct_cells("wurcs_glycoct_iupac.tsv", 4), glycoct_cells("glycoct_named.tsv", 2))
if (!length(x)) {
  cat("glycoct: real-world data absent, skipped\n")
} else {
  set.seed(1)
  bench_batch(sprintf("GlycoCT records (%d real texts, shuffled)", length(x)), sample(grow(x, 200000)),
              records_call("glycoct"))
}
