# A KCF document from node names and edges written "child:anomerpos parent:pos".
kcf_doc <- function(nodes, edges) {
  paste(c("ENTRY       G0                          Glycan",
          sprintf("NODE        %d", length(nodes)),
          sprintf("            %d   %s     %d     0", seq_along(nodes), nodes, -10L * seq_along(nodes)),
          sprintf("EDGE        %d", length(edges)),
          sprintf("            %d     %s", seq_along(edges), edges),
          "///"), collapse = "\n")
}

# N-glycans in LINUCS: a chitobiose core, a mannose on either arm, each arm
# carrying nothing, a GlcNAc, or a GlcNAc-Gal antenna capped by a sialic
# acid or a sulfate, and an optional core fucose.
linucs_glycans <- function() {
  antenna <- c("",
               "[(2+1)][b-D-GlcpNAc]{}",
               "[(2+1)][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{}}",
               "[(2+1)][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{[(3+2)][a-NeupAc]{}}}",
               "[(2+1)][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{[(6+1)][S]{}}}",
               "[(2+1)][b-D-GlcpNAc6S]{[(4+1)][b-D-Galp]{}}",
               "[(2+1)][b-D-GlcpNAc]{[(4+1)][b-D-Galp]{[(6+2)][a-D-Neup5Ac]{}}}")
  g <- expand.grid(a3 = antenna, a6 = antenna, fuc = c("", "[(6+1)][a-L-Fucp]{}"), stringsAsFactors = FALSE)
  sprintf("[][b-D-GlcpNAc]{[(4+1)][b-D-GlcpNAc]{[(4+1)][b-D-Manp]{[(3+1)][a-D-Manp]{%s}[(6+1)][a-D-Manp]{%s}}}%s}",
          g$a3, g$a6, g$fuc)
}

kcf_glycans <- function() {
  out <- character()
  for (n in 1:6) for (cap in c("", "Asn", "S", "Gal3S")) {
    nodes <- c("GlcNAc", "GlcNAc", rep("Man", n))
    edges <- c("2:b1 1:4", "3:b1 2:4", if (n > 1) sprintf("%d:a1 3:%s", 4:(n + 2), rep(c("3", "6", "2|4"), 3)[seq_len(n - 1)]))
    if (cap == "Asn") { nodes <- c(nodes, cap); edges <- c(edges, sprintf("1:b1 %d", length(nodes))) }
    if (cap == "S") { nodes <- c(nodes, cap); edges <- c(edges, sprintf("%d 2:6", length(nodes))) }
    if (cap == "Gal3S") { nodes <- c(nodes, cap); edges <- c(edges, sprintf("%d:b1 3:%s", length(nodes), "?")) }
    out <- c(out, kcf_doc(nodes, edges))
  }
  out
}

test_that("the bundled KCF samples read into their records", {
  r <- records(samples("kcf"), "kcf")
  expect_identical(attr(r, "reasons"), rep(NA_character_, 3))
  expect_identical(r[[1]]$mono, c("GlcNAc", "Gal", "Fuc"))
  expect_identical(r[[1]]$edges, c(1L, 2L, 1L, 3L))
  expect_identical(r[[1]]$linkage, c("b1-4", "a1-3"))
  expect_identical(r[[1]]$anomer, "?1")
  expect_identical(r[[2]]$linkage, c("b1-4", "b1-4", "a1-6", "a1-3"))
  expect_identical(r[[2]]$edges, c(1L, 2L, 2L, 3L, 3L, 4L, 3L, 5L))
  expect_identical(r[[3]]$mono, c("GlcNAc", "Gal"))
  expect_identical(r[[3]]$sub, c("", "6S"))
  expect_identical(r[[3]]$anomer, "b1")  # from the edge to Asn
  expect_false(r[[3]]$alditol)
})

test_that("the bundled LINUCS samples read into their records", {
  x <- samples("linucs")
  r <- records(x, "linucs")
  expect_identical(r[[1]]$mono, c("GlcNAc", "Gal", "Fuc"))
  expect_identical(r[[1]]$linkage, c("b1-4", "a1-3"))
  expect_identical(r[[1]]$anomer, "b1")
  expect_identical(r[[2]]$linkage, c("b1-4", "b1-4", "a1-3", "a1-6"))
  expect_identical(r[[4]]$mono, c("Glc", "Gal"))
  expect_identical(r[[4]]$anomer, "?1")
  expect_true(r[[4]]$alditol)
  # The residue table knows sialic acid only without its configuration.
  expect_identical(r[[3]]$linkage, c("b1-3", "a2-3"))
  expect_identical(attr(records(sub("a-Neup5Ac", "a-D-Neup5Ac", x[3], fixed = TRUE), "linucs"), "reasons"),
                   "Unknown LINUCS residue")
})

test_that("LINUCS glycans read alike on one and four threads, with NA and reasons", {
  good <- linucs_glycans()
  x <- c(good, NA, "[][b-D-GlcpNAc]{}x", "[][b-D-GlcpNAc]{", "[][b-D-Xxxp]{}", "[][S]{}", "")
  x <- rep(x, 3)
  expect_gt(length(x), 300)
  one <- records(x, "linucs", threads = 1L)
  expect_identical(records(x, "linucs", threads = 4L), one)
  reasons <- attr(one, "reasons")
  expect_true(all(is.na(reasons[is.na(x)])))
  expect_true(all(vapply(one[is.na(x)], is.null, TRUE)))
  sialic <- grepl("D-Neup5Ac", x, fixed = TRUE)
  expect_true(all(reasons[sialic] == "Unknown LINUCS residue"))
  ok <- !is.na(x) & !sialic & startsWith(x, "[][b-D-GlcpNAc]{[")
  expect_true(all(is.na(reasons[ok])))
  n_core <- function(rec) length(rec$edges) == 2L * (length(rec$mono) - 1L) && rec$anomer == "b1" &&
    identical(rec$mono[1:4], c("GlcNAc", "GlcNAc", "Man", "Man")) && sum(rec$mono == "Man") == 3L
  expect_true(all(vapply(one[ok], n_core, TRUE)))
  expect_identical(unique(reasons[!ok & !sialic & !is.na(x)]),
                   c("Trailing LINUCS content", "Unclosed LINUCS children", "Unknown LINUCS residue",
                     "Invalid LINUCS substituent node", "Expected LINUCS bracket"))
  # A sulfate node and a sulfated residue both end up on the residue's substituents.
  expect_identical(one[[match(good[5], x)]]$sub, c("", "", "", "", "", "6S", ""))
  expect_identical(one[[match(good[6], x)]]$sub, c("", "", "", "", "6S", "", ""))
})

test_that("KCF documents read alike on one and four threads, with NA and reasons", {
  good <- kcf_glycans()
  bad <- c("NODE 1\n1 Xyz 0 0", "ENTRY x", "NODE 2\n1 Gal 0 0\n2 S 0 0\nEDGE 1\n1 2 9",
           "NODE 1\n1 Gal 0 0\nEDGE 1\n1 :4 1", "NODE 1\n1 Gal 0 0\nEDGE 1\nBRACKET 1 -5")
  x <- rep(c(good, NA, bad), 12)
  expect_gt(length(x), 300)
  one <- records(x, "kcf", threads = 1L)
  expect_identical(records(x, "kcf", threads = 4L), one)
  reasons <- attr(one, "reasons")
  expect_identical(unique(reasons[!is.na(reasons)]),
                   c("Unknown KCF node", "Missing KCF nodes", "Missing KCF endpoint", "Invalid KCF endpoint",
                     "Malformed KCF edge"))
  expect_true(all(is.na(reasons[x %in% good])))
  r <- one[match(good, x)]
  expect_identical(r[[1]]$mono, c("GlcNAc", "GlcNAc", "Man"))
  expect_identical(r[[1]]$anomer, "?1")
  expect_identical(r[[2]]$anomer, "b1")                 # Asn
  expect_identical(r[[3]]$sub, c("", "6S", ""))         # sulfate node
  expect_identical(r[[4]]$sub, c("", "", "", "3S"))     # sulfated Gal
  expect_identical(r[[4]]$linkage, c("b1-4", "b1-4", "b1-?"))
  last <- r[[length(r)]]
  expect_identical(last$linkage, c("b1-4", "b1-4", "a1-3", "a1-6", "a1-2/4", "a1-3", "a1-6", "b1-?"))
})

test_that("tree_only drops KCF records that are not trees", {
  x <- c(kcf_doc(c("Gal", "Glc"), character()), kcf_doc(c("Gal", "Glc"), "1:b1 2:4"))
  r <- records(x, "kcf", tree_only = TRUE)
  expect_null(r[[1]])
  expect_identical(attr(r, "reasons"), c(NA_character_, NA_character_))
  expect_identical(r[[2]]$edges, c(2L, 1L))
})

test_that("malformed KCF and LINUCS never fail the call", {
  deep <- paste0(strrep("[(4+1)][b-D-Glcp]{", 100000), strrep("}", 100000))
  set.seed(7)
  junk <- vapply(1:200, function(i) rawToChar(as.raw(sample(c(1:255, rep(c(91, 93, 123, 125, 10, 32), 20)),
                                                           sample(1:80, 1), TRUE))), "")
  x <- c(paste0("[][b-D-Glcp]{", deep, "}"), strrep("[", 50000), strrep("{", 50000), junk)
  for (p in c("linucs", "kcf")) {
    r <- records(x, p, threads = 2L)
    expect_length(r, length(x))
    expect_true(all(!vapply(r, is.null, TRUE) | !is.na(attr(r, "reasons"))))
  }
  expect_identical(attr(records(x[1], "linucs"), "reasons"), "LINUCS nesting limit")
})

test_that("the real-world KCF entry and LINUCS strings give a record or a reason", {
  kcf <- paste(readLines(realworld("kcf_sample.kcf"), warn = FALSE), collapse = "\n")
  r <- records(kcf, "kcf")[[1]]
  expect_identical(r$mono, c("GlcN", "IdoA", "GlcN", "GlcA"))
  expect_identical(r$sub, c("2S,6S", "2S", "2S,3S,6S", ""))
  expect_identical(r$linkage, c("a1-4", "a1-4", "b1-4"))
  lin <- utils::read.delim(realworld("linucs.tsv"), quote = "", colClasses = "character")$linucs
  r <- records(lin, "linucs")
  expect_identical(attr(r, "reasons"), c(NA, NA, "Unknown LINUCS residue"))
  expect_identical(lengths(lapply(r[1:2], `[[`, "mono")), c(5L, 8L))
})
