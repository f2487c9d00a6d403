library(testthat)
library(motrel)
test_check("motrel")
