# KCF and LINUCS records over the bundled samples and the real-world strings,
# repeated to 100,000 inputs each.
samples <- function(name) {
  x <- readLines(system.file("extdata", "samples", paste0(name, ".txt"), package = "motrel"), warn = FALSE)
  gsub("\\n", "\n", x[!startsWith(x, "#")], fixed = TRUE)
}

kcf <- samples("kcf")
path <- file.path(realworld, "kcf_sample.kcf")
if (file.exists(path)) kcf <- c(kcf, paste(readLines(path, warn = FALSE), collapse = "\n"))
bench_batch("KCF records", grow(kcf, 100000), records_call("kcf"))

linucs <- samples("linucs")
path <- file.path(realworld, "linucs.tsv")
if (file.exists(path))
  linucs <- c(linucs, utils::read.delim(path, quote = "", colClasses = "character")$linucs)
bench_batch("LINUCS records", grow(linucs, 100000), records_call("linucs"))
