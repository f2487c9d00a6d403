# Records throughput of two builds side by side: WURCS, GlycoCT and pGlyco,
# 200,000 real inputs each (the real-world strings repeated and shuffled), at
# 1, 2, 4 and 8 threads; the machine's own 8-vs-1 ratio of a plain compute
# loop beside them; and the peak memory of 1,000,000 WURCS inputs at 8
# threads. Each build runs in its own R process, the two alternating, and each
# figure is the median of the repetitions. Run from the repository root:
#   Rscript bench/throughput.R [old_lib] [new_lib] [repetitions]
args <- commandArgs(trailingOnly = TRUE)
old_lib <- if (length(args) >= 1) args[[1]] else "/work/baseline/.lib"
new_lib <- if (length(args) >= 2) args[[2]] else ".lib"
reps <- if (length(args) >= 3) as.integer(args[[3]]) else 5L
realworld <- normalizePath(Sys.getenv("MOTREL_REALWORLD", file.path("..", "shared", "realworld")), mustWork = FALSE)
threads <- c(1L, 2L, 4L, 8L)

# The child: times every batch at every thread count once, or measures memory.
child <- '
args <- commandArgs(trailingOnly = TRUE)
realworld <- args[[1]]; mode <- args[[2]]
suppressMessages(library(motrel))
vocab <- motrel_vocab()
cells <- function(file, column) {
  rows <- strsplit(readLines(file.path(realworld, file), warn = FALSE)[-1], "\t", fixed = TRUE)
  x <- vapply(rows, function(r) if (length(r) >= column) r[[column]] else "", "")
  gsub("\\\\n", "\n", x[nzchar(x)], fixed = TRUE)
}
set.seed(1)
grow <- function(x, n) sample(rep_len(x, n))
call <- function(x, parser, t) .Call("_motrel_native_records_cpp", x, parser, vocab, t, FALSE, PACKAGE = "motrel")
if (mode == "memory") {
  x <- grow(cells("wurcs_glycoct_iupac.tsv", 3), 1000000)
  rss <- function(key) {
    line <- grep(paste0("^", key, ":"), readLines("/proc/self/status"), value = TRUE)
    as.numeric(gsub("[^0-9]", "", line)) / 1024^2
  }
  invisible(gc())
  before <- rss("VmRSS")
  writeLines("5", "/proc/self/clear_refs")  # restart the peak count here
  r <- call(x, "wurcs", 8L)
  cat(sprintf("memory 8 %.3f\\n", rss("VmHWM") - before))
} else {
  batches <- list(
    wurcs = grow(cells("wurcs_glycoct_iupac.tsv", 3), 200000),
    glycoct = grow(c(cells("wurcs_glycoct_iupac.tsv", 4), cells("glycoct_named.tsv", 2)), 200000),
    pglyco = grow(unlist(lapply(Sys.glob(file.path(realworld, "pglyco", "*.gdb")),
                                function(f) readLines(f, warn = FALSE)[-1])), 200000))
  # One untimed full-size call first, so that no thread count pays for the
  # regex cache or for growing the R heap.
  for (p in names(batches)) invisible(call(batches[[p]], p, 8L))
  for (p in names(batches)) for (t in as.integer(strsplit(mode, ",")[[1]])) {
    invisible(gc())
    secs <- system.time(call(batches[[p]], p, t))[["elapsed"]]
    cat(sprintf("%s %d %.4f\\n", p, t, secs))
  }
}
'
script <- tempfile(fileext = ".R")
writeLines(child, script)

run <- function(lib, mode) {
  out <- system2(file.path(R.home("bin"), "Rscript"), c(script, shQuote(realworld), mode), stdout = TRUE,
                 env = paste0("R_LIBS=", normalizePath(lib)))
  read.table(text = out, col.names = c("parser", "threads", "value"), stringsAsFactors = FALSE)
}

# A plain compute loop in 1 and in 8 forked processes: the machine's ratio.
compute_ratio <- function() {
  work <- function(i) { s <- 0; for (k in 1:2e7) s <- s + k %% 7; s }
  one <- system.time(work(1))[["elapsed"]]
  eight <- system.time(parallel::mclapply(1:8, work, mc.cores = 8))[["elapsed"]]
  8 * one / eight
}

times <- list()
ratios <- numeric()
for (r in seq_len(reps)) {
  for (build in c("old", "new")) {
    lib <- if (build == "old") old_lib else new_lib
    times[[length(times) + 1]] <- cbind(run(lib, paste(threads, collapse = ",")), build = build)
  }
  ratios <- c(ratios, compute_ratio())
}
all <- do.call(rbind, times)
med <- aggregate(value ~ parser + threads + build, all, median)
loop <- median(ratios)
cat(sprintf("Records throughput, inputs/s (median of %d; compute loop 8-vs-1 ratio %.2f)\n", reps, loop))
cat(sprintf("%-8s %7s %12s %12s %7s\n", "parser", "threads", "old", "new", "new/old"))
for (p in c("wurcs", "glycoct", "pglyco")) {
  for (t in threads) {
    o <- 200000 / med$value[med$parser == p & med$threads == t & med$build == "old"]
    n <- 200000 / med$value[med$parser == p & med$threads == t & med$build == "new"]
    cat(sprintf("%-8s %7d %12.0f %12.0f %7.2f\n", p, t, o, n, n / o))
  }
  s <- function(b) med$value[med$parser == p & med$threads == 1 & med$build == b] /
    med$value[med$parser == p & med$threads == 8 & med$build == b]
  cat(sprintf("%-8s 8-vs-1: old %.2f, new %.2f (compute loop %.2f)\n", p, s("old"), s("new"), loop))
}
mem <- sapply(c(old = old_lib, new = new_lib), function(lib) median(replicate(2, run(lib, "memory")$value)))
cat(sprintf("Peak RSS above the start of the call, 1,000,000 WURCS at 8 threads: old %.2f GB, new %.2f GB\n",
            mem[["old"]], mem[["new"]]))
