# The IUPAC-compact and IUPAC-short converters over real structures. Compact:
# the compact column of the GlyGen export and the CFG linear strings. Short:
# no collection is written in IUPAC short, so the GlyGen condensed column is
# rewritten into it (linkages without the anomeric carbon, branches in
# parentheses, a closing hyphen).
read_tsv <- function(file, header = TRUE) {
  path <- file.path(realworld, file)
  if (!file.exists(path)) return(NULL)
  utils::read.delim(path, header = header, skip = if (header) 0L else 1L, colClasses = "character", quote = "",
                    na.strings = character())
}
convert_call <- function(converter) function(x, t)
  .Call("_motrel_native_convert_cpp", x, converter, vocab, t, PACKAGE = "motrel")

glygen <- read_tsv("iupac_condensed_compact_glycam.tsv")
if (is.null(glygen)) {
  cat("iupac-short-compact: real-world data absent, skipped\n")
} else {
  cfg <- c(read_tsv("cfg_linear_glycosuitedb_human.tsv", FALSE)[[2]], read_tsv("cfg_linear_array.tsv", FALSE)[[2]])
  compact <- c(glygen$iupac_compact, cfg)
  compact <- compact[nzchar(compact)]
  set.seed(1)
  bench_batch(sprintf("IUPAC compact (%d real strings, shuffled)", length(compact)), sample(grow(compact)),
              convert_call("iupac_compact"))

  condensed <- glygen$iupac_condensed[grepl("\\([ab?][0-9]+-$", glygen$iupac_condensed)]
  short <- gsub("\\(([ab?])[0-9?]*-([^)]*)\\)", "\\1\\2", condensed)
  short <- sub("\\(([ab?])[0-9]+-$", "\\1-", short)
  short <- chartr("[]", "()", short)
  bench_batch(sprintf("IUPAC short (%d condensed strings rewritten, shuffled)", length(short)), sample(grow(short)),
              convert_call("iupac_short"))
}
