# WURCS records over the real-world WURCS strings, repeated to 200,000 inputs
# in a shuffled order.
path <- file.path(realworld, "wurcs_glycoct_iupac.tsv")
if (!file.exists(path)) {
  cat("wurcs: real-world data absent, skipped\n")
} else {
  tsv <- utils::read.delim(path, colClasses = "character", quote = "", na.strings = character())
  set.seed(1)
  x <- sample(grow(tsv$wurcs, 200000))
  bench_batch(sprintf("WURCS records (%d real strings, shuffled)", length(unique(tsv$wurcs))), x,
              records_call("wurcs"))
}
