vocab <- motrel::motrel_vocab()

records <- function(x, parser, threads = 1L, tree_only = FALSE, v = vocab) {
  .Call("_motrel_native_records_cpp", x, parser, v, threads, tree_only, PACKAGE = "motrel")
}

convert <- function(x, converter, threads = 1L, v = vocab) {
  .Call("_motrel_native_convert_cpp", x, converter, v, threads, PACKAGE = "motrel")
}

# The bundled sample structures of one notation, line breaks restored.
samples <- function(name) {
  path <- system.file("extdata", "samples", paste0(name, ".txt"), package = "motrel")
  if (!nzchar(path)) return(character())
  lines <- readLines(path, encoding = "UTF-8", warn = FALSE)
  gsub("\\n", "\n", lines[nzchar(lines) & !startsWith(lines, "#")], fixed = TRUE)
}

realworld <- function(...) {
  root <- Sys.getenv("MOTREL_REALWORLD", file.path(getwd(), "..", "..", "..", "shared", "realworld"))
  path <- file.path(root, ...)
  if (!file.exists(path)) testthat::skip(paste("real-world data absent:", path))
  path
}
