# Notation detection over a shuffled mix of every real-world collection.
lines_of <- function(file, skip = 0L) {
  path <- file.path(realworld, file)
  if (!file.exists(path)) return(character())
  x <- readLines(path, encoding = "UTF-8", warn = FALSE)
  if (skip) x <- x[-seq_len(skip)]
  x
}
cells <- function(file, index, skip = 1L) {
  f <- strsplit(lines_of(file, skip), "\t", fixed = TRUE)
  gsub("\\n", "\n", vapply(f, function(r) if (length(r) >= index) r[[index]] else "", ""), fixed = TRUE)
}

x <- c(cells("cfg_linear_array.tsv", 2), cells("cfg_linear_glycosuitedb_human.tsv", 2),
       cells("glycoct_named.tsv", 2), lines_of("gwb/cfg_dict.txt"), lines_of("gwb/glycosciences_dict.txt"),
       cells("iupac_condensed_compact_glycam.tsv", 2), cells("iupac_condensed_compact_glycam.tsv", 3),
       cells("iupac_condensed_compact_glycam.tsv", 4), lines_of("iupac_condensed_glycomics.txt"),
       cells("linear_code.tsv", 2, 0L), cells("linucs.tsv", 2), cells("strucgp_branches.tsv", 2),
       cells("wurcs_glycoct_iupac.tsv", 3), cells("wurcs_glycoct_iupac.tsv", 4), cells("wurcs_glycoct_iupac.tsv", 5),
       cells("wurcs_glycoct_iupac.tsv", 6), cells("wurcs_glycoct_iupac.tsv", 7), lines_of("wurcs_hard_cases.txt"),
       cells("wurcs_prestandard_2015.tsv", 2, 0L),
       unlist(lapply(Sys.glob(file.path(realworld, "pglyco", "*.gdb")), function(f) readLines(f, warn = FALSE)[-1])))
x <- x[nzchar(x)]
if (!length(x)) {
  cat("detect: real-world data absent, skipped\n")
} else {
  set.seed(1)
  convert_call <- function(converter) function(x, t)
    .Call("_motrel_native_convert_cpp", x, converter, vocab, t, PACKAGE = "motrel")
  bench_batch(sprintf("detect (mix of %d real strings, shuffled)", length(x)),
              sample(grow(x, 200000)), convert_call("detect"))
}
