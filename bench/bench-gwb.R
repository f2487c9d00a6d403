# GlycoWorkbench conversion over the real-world sequence dictionaries, shuffled.
files <- file.path(realworld, "gwb", c("cfg_dict.txt", "glycosciences_dict.txt"))
if (!all(file.exists(files))) {
  cat("gwb: real-world data absent, skipped\n")
} else {
  x <- unlist(lapply(files, readLines, warn = FALSE))
  x <- x[nzchar(x)]
  set.seed(1)
  gwb_call <- function(x, t) .Call("_motrel_native_convert_cpp", x, "gwb", vocab, t, PACKAGE = "motrel")
  bench_batch(sprintf("gwb convert (%d real sequences, shuffled)", length(x)), sample(grow(x, 200000)), gwb_call)
}
