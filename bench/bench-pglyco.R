files <- Sys.glob(file.path(realworld, "pglyco", "*.gdb"))
if (!length(files)) {
  cat("pglyco: real-world data absent, skipped\n")
} else {
  x <- unlist(lapply(files, function(f) readLines(f, warn = FALSE)[-1]))
  bench_batch("pGlyco records", grow(x, 200000), records_call("pglyco"))
}
