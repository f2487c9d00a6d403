vocab <- motrel::motrel_vocab()

records <- function(x, parser, threads = 1L, tree_only = FALSE, v = vocab) {
  .Call("_motrel_native_records_cpp", x, parser, v, threads, tree_only, PACKAGE = "motrel")
}

realworld <- function(...) {
  root <- Sys.getenv("MOTREL_REALWORLD", file.path(getwd(), "..", "..", "..", "shared", "realworld"))
  path <- file.path(root, ...)
  if (!file.exists(path)) testthat::skip(paste("real-world data absent:", path))
  path
}
