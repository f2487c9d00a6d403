# Times the native routines over real structure batches at 1, 2, 4 and 8
# threads. Run from the repository root with the package installed in .lib:
#   R_LIBS=.lib Rscript bench/run.R [section ...]
# Each bench/bench-<section>.R defines batches with bench_batch().
library(motrel)

vocab <- motrel_vocab()
realworld <- Sys.getenv("MOTREL_REALWORLD", file.path("..", "shared", "realworld"))

# Repeats x up to at least n strings.
grow <- function(x, n = 100000) rep_len(x, max(n, length(x)))

# Times one routine call per thread count; call(x, threads) runs the routine.
bench_batch <- function(label, x, call, threads = c(1L, 2L, 4L, 8L), reps = 3L) {
  cat(sprintf("%s: %d inputs\n", label, length(x)))
  for (t in threads) {
    call(x[1:min(1000L, length(x))], t)  # warm the regex cache
    secs <- min(vapply(seq_len(reps), function(i) system.time(call(x, t))[["elapsed"]], 0))
    cat(sprintf("  %2d threads: %10.0f inputs/s  (%.3f s)\n", t, length(x) / secs, secs))
  }
}

records_call <- function(parser) function(x, t)
  .Call("_motrel_native_records_cpp", x, parser, vocab, t, FALSE, PACKAGE = "motrel")

args <- commandArgs(trailingOnly = TRUE)
sections <- if (length(args)) file.path("bench", paste0("bench-", args, ".R")) else
  sort(Sys.glob(file.path("bench", "bench-*.R")))
for (s in sections) source(s, local = new.env())
