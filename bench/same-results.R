# Checks that two builds give identical results, element for element and
# attribute for attribute, on every real-world file: records for every
# parser and conversions for every converter and detection, at 1, 3 and 8
# threads, with names, NA inputs and tree_only both ways. Each build runs in
# its own R process. Run from the repository root:
#   Rscript bench/same-results.R [old_lib] [new_lib]
args <- commandArgs(trailingOnly = TRUE)
old_lib <- if (length(args) >= 1) args[[1]] else "/work/baseline/.lib"
new_lib <- if (length(args) >= 2) args[[2]] else ".lib"
realworld <- normalizePath(Sys.getenv("MOTREL_REALWORLD", file.path("..", "shared", "realworld")), mustWork = FALSE)

child <- '
args <- commandArgs(trailingOnly = TRUE)
root <- args[[1]]
suppressMessages(library(motrel))
vocab <- motrel_vocab()
lines <- function(file, header = TRUE) {
  x <- readLines(file.path(root, file), warn = FALSE, encoding = "UTF-8")
  if (header) x[-1] else x
}
column <- function(file, index, header = TRUE) {
  rows <- strsplit(lines(file, header), "\t", fixed = TRUE)
  x <- vapply(rows, function(r) if (length(r) >= index) r[[index]] else "", "")
  gsub("\\\\n", "\n", x[nzchar(x)], fixed = TRUE)
}
gwb <- unlist(lapply(Sys.glob(file.path(root, "gwb", "*")), function(f) readLines(f, warn = FALSE, encoding = "UTF-8")))
parsers <- list(
  wurcs = c(column("wurcs_glycoct_iupac.tsv", 3), lines("wurcs_hard_cases.txt", FALSE),
            column("wurcs_prestandard_2015.tsv", 2, FALSE)),
  glycoct = c(column("wurcs_glycoct_iupac.tsv", 4), column("glycoct_named.tsv", 2)),
  pglyco = unlist(lapply(Sys.glob(file.path(root, "pglyco", "*.gdb")), function(f) readLines(f, warn = FALSE)[-1])),
  linucs = column("linucs.tsv", 2),
  kcf = paste(lines("kcf_sample.kcf", FALSE), collapse = "\n"),
  strucgp = column("strucgp_branches.tsv", 2))
converters <- list(
  iupac_condensed = c(column("iupac_condensed_compact_glycam.tsv", 1), lines("iupac_condensed_glycomics.txt", FALSE)),
  iupac_compact = column("iupac_condensed_compact_glycam.tsv", 2),
  glycam_iupac = column("iupac_condensed_compact_glycam.tsv", 3),
  iupac_short = c(column("cfg_linear_glycosuitedb_human.tsv", 2), column("cfg_linear_array.tsv", 2)),
  linear_code = column("linear_code.tsv", 2, FALSE),
  gwb = gwb)
with_na <- function(x) {
  x <- c(x, NA, x[1])
  names(x) <- paste0("s", seq_along(x))
  x
}
out <- list()
for (p in names(parsers)) for (t in c(1L, 3L, 8L)) for (tree in c(FALSE, TRUE))
  out[[sprintf("records %s %d %s", p, t, tree)]] <-
    .Call("_motrel_native_records_cpp", with_na(rep_len(parsers[[p]], max(600, length(parsers[[p]])))), p, vocab,
          t, tree, PACKAGE = "motrel")
all_text <- unlist(c(parsers, converters), use.names = FALSE)
for (cv in c(names(converters), "detect")) for (t in c(1L, 3L, 8L)) {
  x <- if (cv == "detect") all_text else converters[[cv]]
  out[[sprintf("convert %s %d", cv, t)]] <-
    .Call("_motrel_native_convert_cpp", with_na(x), cv, vocab, t, PACKAGE = "motrel")
}
saveRDS(out, args[[2]])
'
script <- tempfile(fileext = ".R")
writeLines(child, script)
results <- lapply(c(old = old_lib, new = new_lib), function(lib) {
  file <- tempfile(fileext = ".rds")
  status <- system2(file.path(R.home("bin"), "Rscript"), c(script, shQuote(realworld), shQuote(file)),
                    env = paste0("R_LIBS=", normalizePath(lib)))
  if (status != 0) stop("the run with ", lib, " failed")
  readRDS(file)
})
same <- vapply(names(results$old), function(k) identical(results$old[[k]], results$new[[k]]), TRUE)
for (k in names(same)) cat(sprintf("%-40s %s\n", k, if (same[[k]]) "identical" else "DIFFERENT"))
cat(sprintf("%d of %d batches identical\n", sum(same), length(same)))
if (!all(same)) quit(status = 1)
