\name{motrel_vocab}
\alias{motrel_vocab}
\title{The residue vocabulary the native routines take}
\description{
  Reads a residue vocabulary file into the list of columns that every native
  routine of the package takes as its \code{vocab} argument.
}
\usage{
motrel_vocab(path = system.file("extdata", "vocabulary.tsv", package = "motrel"))
}
\arguments{
  \item{path}{a tab-separated file with a header line and the columns
    \code{name}, \code{kind} (\code{"residue"} or \code{"substituent"}) and
    \code{anomer} (the anomeric carbon of a residue). Lines that begin with
    \code{#} are comments. The default is the vocabulary bundled with the
    package.}
}
\value{
  A list of five character vectors:
  \item{mono}{every residue name, in file order;}
  \item{sub}{every substituent code, in file order;}
  \item{concrete}{the residue names again, looked up by name;}
  \item{anomer}{the anomeric carbon of each name in \code{concrete};}
  \item{source_anomer}{the anomeric carbon of each name in \code{mono}.}
}
\seealso{\code{\link{motrel-package}} for the routines that take it.}
\examples{
v <- motrel_vocab()
str(v)
head(v$mono)
}
