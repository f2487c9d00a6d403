#!/usr/bin/env Rscript
# Detects the notation of every structure in the real-world collection and
# counts how many get the label of the notation their file holds; then converts
# the Linear Code collection and sorts its failures by cause.
#
#   R CMD INSTALL -l .lib . && R_LIBS=.lib Rscript tools/detect_realworld.R [folder]
#
# The folder defaults to ../shared/realworld beside the working tree.

args <- commandArgs(trailingOnly = TRUE)
root <- if (length(args)) args[[1]] else file.path("..", "shared", "realworld")
if (!dir.exists(root)) stop("real-world folder not found: ", root)

vocab <- motrel::motrel_vocab()
native <- function(x, converter, threads = 4L) {
  .Call("_motrel_native_convert_cpp", x, converter, vocab, threads, PACKAGE = "motrel")
}

read_lines <- function(file) readLines(file.path(root, file), encoding = "UTF-8", warn = FALSE)

# One tab-separated column (1-based) of a file, without its header line.
column <- function(file, index, header = TRUE) {
  lines <- read_lines(file)
  if (header) lines <- lines[-1]
  fields <- strsplit(lines, "\t", fixed = TRUE)
  vapply(fields, function(f) if (length(f) >= index) f[[index]] else "", "")
}

unescape <- function(x) gsub("\\n", "\n", x, fixed = TRUE)

sources <- list(
  list("cfg_linear_array.tsv", "LinearIUPACwSpacer", "parse_iupac_compact", function() column("cfg_linear_array.tsv", 2)),
  list("cfg_linear_glycosuitedb_human.tsv", "LinearIUPAC", "parse_iupac_compact",
       function() column("cfg_linear_glycosuitedb_human.tsv", 2)),
  list("glycoct_named.tsv", "glycoct", "parse_glycoct", function() unescape(column("glycoct_named.tsv", 2))),
  list("gwb/cfg_dict.txt", "", "parse_gwb", function() read_lines("gwb/cfg_dict.txt")),
  list("gwb/glycosciences_dict.txt", "", "parse_gwb", function() read_lines("gwb/glycosciences_dict.txt")),
  list("gwb/examples_gws.tsv", "2", "parse_gwb", function() column("gwb/examples_gws.tsv", 2, header = FALSE)),
  list("iupac_condensed_compact_glycam.tsv", "iupac_condensed", "parse_iupac_condensed",
       function() column("iupac_condensed_compact_glycam.tsv", 2)),
  list("iupac_condensed_compact_glycam.tsv", "iupac_compact", "parse_iupac_compact",
       function() column("iupac_condensed_compact_glycam.tsv", 3)),
  list("iupac_condensed_compact_glycam.tsv", "glycam_iupac", "parse_glycam_iupac",
       function() column("iupac_condensed_compact_glycam.tsv", 4)),
  list("iupac_condensed_glycomics.txt", "", "parse_iupac_condensed",
       function() read_lines("iupac_condensed_glycomics.txt")),
  list("kcf_sample.kcf", "whole file", "parse_kcf", function() paste(read_lines("kcf_sample.kcf"), collapse = "\n")),
  list("linear_code.tsv", "2", "parse_linear_code", function() column("linear_code.tsv", 2, header = FALSE)),
  list("linucs.tsv", "linucs", "parse_linucs", function() column("linucs.tsv", 2)),
  list("strucgp_branches.tsv", "Structure coding", "parse_strucgp_struc", function() column("strucgp_branches.tsv", 2)),
  list("wurcs_glycoct_iupac.tsv", "wurcs", "parse_wurcs", function() column("wurcs_glycoct_iupac.tsv", 3)),
  list("wurcs_glycoct_iupac.tsv", "glycoct_condensed", "parse_glycoct",
       function() unescape(column("wurcs_glycoct_iupac.tsv", 4))),
  list("wurcs_glycoct_iupac.tsv", "glygen_iupac_condensed", "parse_iupac_condensed",
       function() column("wurcs_glycoct_iupac.tsv", 5)),
  list("wurcs_glycoct_iupac.tsv", "glygen_iupac_compact", "parse_iupac_compact",
       function() column("wurcs_glycoct_iupac.tsv", 6)),
  list("wurcs_glycoct_iupac.tsv", "glygen_glycam", "parse_glycam_iupac",
       function() column("wurcs_glycoct_iupac.tsv", 7)),
  list("wurcs_hard_cases.txt", "", "parse_wurcs", function() read_lines("wurcs_hard_cases.txt")),
  list("wurcs_prestandard_2015.tsv", "2", "parse_wurcs", function() column("wurcs_prestandard_2015.tsv", 2, header = FALSE))
)
for (gdb in sort(list.files(file.path(root, "pglyco"), pattern = "\\.gdb$"))) {
  local({
    file <- file.path("pglyco", gdb)
    sources[[length(sources) + 1]] <<- list(file, "", "parse_pglyco_struc", function() read_lines(file)[-1])
  })
}

rows <- list()
others <- list()
for (s in sources) {
  x <- s[[4]]()
  x <- x[nzchar(x)]  # blank lines and missing cells hold no structure
  got <- native(x, "detect")
  hit <- sum(got == s[[3]])
  rows[[length(rows) + 1]] <- data.frame(file = s[[1]], column = s[[2]], notation = sub("^parse_", "", s[[3]]),
                                         strings = length(x), detected = hit,
                                         percent = round(100 * hit / max(length(x), 1), 2))
  if (hit < length(x)) {
    miss <- got != s[[3]]
    tab <- sort(table(got[miss]), decreasing = TRUE)
    others[[paste(s[[1]], s[[2]])]] <- lapply(names(tab), function(label) {
      list(label = label, n = as.integer(tab[[label]]), examples = head(x[miss & got == label], 3))
    })
  }
}
table_out <- do.call(rbind, rows)
options(width = 200)
cat("Detection of the real-world structures\n\n")
print(table_out, row.names = FALSE, right = FALSE)

cat("\nOther labels given, with examples\n")
for (key in names(others)) {
  cat("\n", key, "\n", sep = "")
  for (o in others[[key]]) {
    cat(sprintf("  %-24s %6d   e.g. %s\n", o$label, o$n,
                paste(substr(gsub("\n", "\\n", o$examples, fixed = TRUE), 1, 70), collapse = " | ")))
  }
}

# Linear Code conversion. The routine drops failure texts, so the cause of
# each failure is read from the string: the converter accepts residue codes,
# "^", an anomer a/b/?, a parent position (digits with "/" alternatives, or
# "?") and parentheses, and the text must end with the reducing end's anomer.
lc <- column("linear_code.tsv", 2, header = FALSE)
out <- native(lc, "linear_code")
cat(sprintf("\nLinear Code conversion: %d of %d strings convert\n", sum(!is.na(out)), length(lc)))
cause <- function(s) {
  if (grepl("[", s, fixed = TRUE)) return("substituent in square brackets (e.g. [6S])")
  if (grepl("[#;:]", s)) return("aglycon or attachment after the reducing end (#, ;, :)")
  if (!grepl("[ab?]$", s)) return("does not end with the reducing end's anomer")
  "other grammar fault"
}
failed <- lc[is.na(out)]
causes <- vapply(failed, cause, "")
tab <- sort(table(causes), decreasing = TRUE)
for (k in names(tab)) {
  cat(sprintf("  %-56s %4d   e.g. %s\n", k, tab[[k]], paste(head(failed[causes == k], 3), collapse = " | ")))
}
bare <- sub("[#;:].*$", "", lc)
kept <- native(bare[nzchar(bare)], "linear_code")
cat(sprintf("  with the aglycon or attachment cut off, %d of %d non-empty strings would convert\n",
            sum(!is.na(kept)), length(kept)))
