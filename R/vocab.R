#' The default residue vocabulary as the list of columns the native routines
#' take: "mono" and "source_anomer" (every residue name and its anomeric
#' carbon), "concrete" and "anomer" (the same pairs, looked up by name), and
#' "sub" (the substituent codes).
#'
#' @param path a tab-separated file with the columns name, kind ("residue" or
#'   "substituent") and anomer.
#' @export
motrel_vocab <- function(path = system.file("extdata", "vocabulary.tsv", package = "motrel")) {
  v <- utils::read.delim(path, colClasses = "character", comment.char = "#",
                         quote = "", na.strings = character())
  residue <- v$kind == "residue"
  list(mono = v$name[residue],
       sub = v$name[v$kind == "substituent"],
       concrete = v$name[residue],
       anomer = v$anomer[residue],
       source_anomer = v$anomer[residue])
}
