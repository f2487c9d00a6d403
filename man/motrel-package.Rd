\name{motrel-package}
\alias{motrel-package}
\alias{motrel}
\docType{package}
\title{Native readers and converters for glycan structure notations}
\description{
  The package's native library reads glycan structure strings into glycan
  records, tells which notation a string is written in and rewrites several
  notations into IUPAC-condensed text. R reaches it through three registered
  \code{.Call} routines; each takes the vocabulary made by
  \code{\link{motrel_vocab}}.
}
\section{Records}{
  \code{.Call("_motrel_native_records_cpp", x, parser, vocab, threads, tree_only, PACKAGE = "motrel")}
  reads the character vector \code{x} with the parser \code{"wurcs"},
  \code{"glycoct"}, \code{"linucs"}, \code{"kcf"}, \code{"strucgp"} or
  \code{"pglyco"} on \code{threads} worker threads (1 to 64; inputs below 256
  always run on one thread). The result has one element per input: a list with
  the elements \code{mono}, \code{sub}, \code{edges}, \code{linkage},
  \code{anomer} and \code{alditol} (plus \code{floating_parts} and
  \code{floating_substituents} when present), or \code{NULL} for an
  \code{NA} or failed input, and, when \code{tree_only} is \code{TRUE}, for a
  record that is not a tree. Its attributes \code{reasons} (why an input
  failed, else \code{NA}), \code{warnings} and \code{residue_parses} describe
  the call. A bad input never fails the call.
}
\section{Conversion and detection}{
  \code{.Call("_motrel_native_convert_cpp", x, converter, vocab, threads, PACKAGE = "motrel")}
  rewrites \code{x} into IUPAC-condensed text with the converter
  \code{"linear_code"}, \code{"iupac_short"}, \code{"iupac_compact"},
  \code{"iupac_extended"}, \code{"glycam_iupac"}, \code{"gwb"} or
  \code{"iupac_condensed"}, giving \code{NA} where an input does not convert.
  With the converter \code{"detect"} it gives each string's parser label,
  such as \code{"parse_wurcs"}.
}
\section{Lookups}{
  \code{.Call("_motrel_native_aux_cpp", helper, args, vocab, PACKAGE = "motrel")}
  answers one small lookup in the calling thread: \code{helper} is one of
  \code{"wurcs_residue"}, \code{"wurcs_letter"}, \code{"wurcs_invert_pattern"},
  \code{"wurcs_linkage"}, \code{"wurcs_floating"}, \code{"ct_base"},
  \code{"ct_signature"}, \code{"ct_exact"}, \code{"ct_und"}, \code{"map"},
  \code{"furanose"}, \code{"ringless"}, \code{"configuration"},
  \code{"anomer"}, \code{"invert"}, \code{"floating_sub"} or
  \code{"floating_parents"}, and \code{args} a named list of its inputs.
}
\examples{
v <- motrel_vocab()
r <- .Call("_motrel_native_records_cpp", c(a = "(N(N(H(H)(H))))"), "pglyco", v,
           1L, FALSE, PACKAGE = "motrel")
r$a$mono
.Call("_motrel_native_convert_cpp", "Galb4GlcNAcb-", "detect", v, 1L, PACKAGE = "motrel")
.Call("_motrel_native_aux_cpp", "map", list(name = "glycam"), v, PACKAGE = "motrel")[1:3]
}
\keyword{package}
