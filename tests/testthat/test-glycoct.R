glycoct <- function(...) gsub("\\n", "\n", paste0(...), fixed = TRUE)

rec <- function(mono, sub, edges, linkage, anomer, alditol = FALSE) {
  list(mono = mono, sub = sub, edges = as.integer(edges), linkage = linkage, anomer = anomer, alditol = alditol)
}

# A GlycoCT N-glycan: chitobiose core with two mannose arms, each arm carrying
# up to GlcNAc, Gal and Neu5Ac; optional core fucose, sulfate, methyl and
# n-sulfate substituents, a reduced end, and floating Gal or sulfate blocks.
# Returns the text and the number of residues a reader must give it.
nglycan <- function(arms = c(2, 2), fuc = FALSE, sulfate = FALSE, methyl = FALSE, nsulfate = FALSE,
                    und_gal = integer(), und_sulfate = FALSE, alditol = FALSE, one_line = FALSE) {
  res <- character()
  lin <- character()
  add <- function(text) {
    res[length(res) + 1] <<- paste0(length(res) + 1, text)
    length(res)
  }
  link <- function(parent, pos, child, child_pos = 1, type = "o", child_type = "d") {
    lin[length(lin) + 1] <<- sprintf("%d:%d%s(%s+%s)%d%s", length(lin) + 1, parent, type, pos, child_pos, child, child_type)
  }
  subst <- function(parent, name, pos) {
    type <- if (startsWith(name, "n-")) "d" else "o"
    link(parent, pos, add(paste0("s:", name)), 1, type, "n")
  }
  root <- add(if (alditol) "b:o-dglc-HEX-0:0|1:aldi" else "b:b-dglc-HEX-1:5")
  subst(root, "n-acetyl", 2)
  if (fuc) link(root, 6, add("b:a-lgal-HEX-1:5|6:d"))
  g2 <- add("b:b-dglc-HEX-1:5")
  link(root, 4, g2)
  subst(g2, "n-acetyl", 2)
  bman <- add("b:b-dman-HEX-1:5")
  link(g2, 4, bman)
  if (methyl) subst(bman, "methyl", 3)
  heads <- integer()
  residues <- 3 + fuc
  for (k in 1:2) {
    m <- add("b:a-dman-HEX-1:5")
    link(bman, c(3, 6)[k], m)
    residues <- residues + 1
    if (arms[k] >= 1) {
      gn <- add("b:b-dglc-HEX-1:5")
      link(m, 2, gn)
      if (nsulfate && k == 2) subst(gn, "n-sulfate", 2) else subst(gn, "n-acetyl", 2)
      if (sulfate) subst(gn, "sulfate", 6)
      heads[k] <- gn
      residues <- residues + 1
    }
    if (arms[k] >= 2) {
      gal <- add("b:b-dgal-HEX-1:5")
      link(gn, 4, gal)
      residues <- residues + 1
    }
    if (arms[k] >= 3) {
      sia <- add("b:a-dgro-dgal-NON-2:6|1:a|2:keto|3:d")
      link(gal, 6, sia, 2)
      subst(sia, "n-acetyl", 5)
      residues <- residues + 1
    }
  }
  text <- c("RES", res, if (length(lin)) c("LIN", lin))
  und <- character()
  next_id <- length(res)
  block <- function(parents, attachment, residue) {
    next_id <<- next_id + 1
    und <<- c(und, sprintf("UND%d:100.0:100.0", sum(startsWith(und, "UND")) + 1), paste0("ParentIDs:", parents),
              paste0("SubtreeLinkageID1:", attachment), "RES", paste0(next_id, residue))
  }
  if (any(!is.na(heads)))
    for (k in und_gal) {
      block(paste(heads[!is.na(heads)], collapse = "|"), "o(4+1)d", "b:b-dgal-HEX-1:5")
      residues <- residues + 1
    }
  if (und_sulfate) block("1|3", "o(-1+1)n", "s:sulfate")
  if (length(und)) text <- c(text, "UND", und)
  list(text = paste(text, collapse = if (one_line) " " else "\n"), residues = residues)
}

test_that("GlycoCT texts become records with named residues, substituents and linkages", {
  x <- c(
    core = glycoct("RES\\n1b:b-dglc-HEX-1:5\\n2s:n-acetyl\\n3b:a-lgal-HEX-1:5|6:d\\n4b:b-dglc-HEX-1:5\\n",
                   "5s:n-acetyl\\n6b:b-dman-HEX-1:5\\n7s:methyl\\nLIN\\n1:1d(2+1)2n\\n2:1o(6+1)3d\\n3:1o(4+1)4d\\n",
                   "4:4d(2+1)5n\\n5:4o(4+1)6d\\n6:6o(3+1)7n"),
    heparin = glycoct("RES\\n1b:a-dglc-HEX-1:5\\n2s:n-sulfate\\n3s:sulfate\\n4b:a-lido-HEX-1:5|6:a\\n5s:sulfate\\n",
                      "LIN\\n1:1d(2+1)2n\\n2:1o(6+1)3n\\n3:1o(4+1)4d\\n4:4o(2+1)5n"),
    sialyl = "RES 1b:x-dglc-HEX-x:x 2s:n-acetyl 3s:sulfate 4b:b-dgal-HEX-1:5 5b:a-dgro-dgal-NON-2:6|1:a|2:keto|3:d 6s:n-glycolyl LIN 1:1d(2+1)2n 2:1o(6+1)3n 3:1o(4+1)4d 4:4o(3|6+2)5d 5:5d(5+1)6n",
    reduced = glycoct("RES\\n1b:o-dgal-HEX-0:0|1:aldi\\n2s:n-acetyl\\n3b:b-dgal-HEX-1:5\\n4b:b-dglc-HEX-1:5\\n5s:n-acetyl\\n",
                      "LIN\\n1:1d(2+1)2n\\n2:1o(3+1)3d\\n3:1o(6+1)4d\\n4:4d(2+1)5n"),
    man_ol = glycoct("RES\\n1b:o-dman-HEX-0:0|1:aldi\\n2b:a-dman-HEX-1:5\\n3b:b-dgal-HEX-1:4\\nLIN\\n1:1o(2+1)2d\\n2:1o(1|3+1)3d"),
    generic = glycoct("RES\\n1b:x-HEX-1:5\\n2s:n-acetyl\\n3b:b-HEX-1:5\\n4s:amino\\n5b:a-NON-2:6|1:a|2:keto|3:d\\n6s:n-acetyl\\n",
                      "LIN\\n1:1d(2+1)2n\\n2:1o(4+1)3d\\n3:3d(2+1)4n\\n4:3o(-1+2)5d\\n5:5d(5+1)6n")
  )
  r <- records(x, "glycoct")
  expect_identical(attr(r, "reasons"), rep(NA_character_, length(x)))
  expect_identical(r$core, rec(c("GlcNAc", "Fuc", "GlcNAc", "Man"), c("", "", "", "3Me"), c(1, 2, 1, 3, 3, 4),
                               c("a1-6", "b1-4", "b1-4"), "b1"))
  expect_identical(r$heparin, rec(c("GlcN", "IdoA"), c("2S,6S", "2S"), c(1, 2), "a1-4", "a1"))
  expect_identical(r$sialyl, rec(c("GlcNAc", "Gal", "Neu5Gc"), c("6S", "", ""), c(1, 2, 2, 3),
                                 c("b1-4", "a2-3/6"), "??"))
  expect_identical(r$reduced, rec(c("GalNAc", "Gal", "GlcNAc"), c("", "", ""), c(1, 2, 1, 3),
                                  c("b1-3", "b1-6"), "?1", TRUE))
  # the symmetric Man alditol takes the larger numbering: 2 and 1|3 become 5 and 6|4
  expect_identical(r$man_ol, rec(c("Man", "Man", "Galf"), c("", "", ""), c(1, 2, 1, 3), c("a1-5", "b1-6/4"), "?1", TRUE))
  expect_identical(r$generic, rec(c("HexNAc", "HexN", "Neu5Ac"), c("", "", ""), c(1, 2, 2, 3),
                                  c("b1-4", "a2-?"), "?1"))
  # the one-line form reads the same
  expect_identical(records(gsub("\n", " ", x[["core"]], fixed = TRUE), "glycoct")[[1]], r$core)
})

test_that("UND blocks become floating fragments and floating substituents", {
  g <- nglycan(arms = c(2, 1), und_gal = 1L, und_sulfate = TRUE)
  r <- records(g$text, "glycoct")[[1]]
  expect_length(r$mono, g$residues)
  expect_identical(names(r), c("mono", "sub", "edges", "linkage", "anomer", "alditol", "floating_parts",
                               "floating_substituents"))
  # The floating Gal may sit on either antenna GlcNAc, but the first already holds a Gal on 4.
  expect_identical(r$floating_parts, list(list(root = 9L, nodes = 9L, linkage = "b1-4", parents = 8L)))
  expect_identical(r$floating_substituents, list(list(substituent = "?S", parents = 1:2)))

  x <- c(free = nglycan(arms = c(1, 1), und_gal = 1L)$text, taken = nglycan(arms = c(2, 2), und_gal = 1L)$text)
  r <- records(x, "glycoct")
  expect_identical(r$free$floating_parts[[1]]$parents, c(5L, 7L))
  expect_null(r$taken)
  expect_identical(attr(r, "reasons"), c(NA, "No feasible parent after excluding occupied acceptor positions"))
})

test_that("bad GlycoCT inputs fail one by one with their reasons", {
  lac <- "RES\\n1b:b-dglc-HEX-1:5\\n2s:n-acetyl\\n3b:b-dgal-HEX-1:5\\nLIN\\n1:1d(2+1)2n\\n2:1o(4+1)3d"
  und <- paste0(lac, "\\nUND\\nUND1:100.0:100.0\\n")
  cases <- c(
    "Invalid GlycoCT sections" = "",
    "Invalid GlycoCT sections" = "1b:b-dglc-HEX-1:5",
    "Invalid GlycoCT sections" = "LIN\\n1:1o(4+1)2d",
    "Invalid GlycoCT sections" = paste0(lac, "\\nLIN"),
    "Invalid GlycoCT residue" = "RES\\n1b:b-dglc-HEX-1:5\\nfoo:bar",
    "Invalid GlycoCT residue" = "RES\\n1r:r1\\nREP\\nREP1:4o(4+1)2d=-1--1\\nRES\\n2b:b-dgal-HEX-1:5",
    "No GlycoCT monosaccharides" = "RES\\n1s:sulfate",
    "Open-chain GlycoCT residues without an alditol modification are not representable." = "RES\\n1b:b-dglc-HEX-0:0",
    "map::at" = "RES\\n1b:o-lara-PEN-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(2+1)2d",
    "GlycoCT residue ID out of range: \"99999999999\"" = "RES\\n99999999999b:b-dglc-HEX-1:5",
    "Missing UND block" = paste0(lac, "\\nUND"),
    "Invalid UND metadata" = paste0(und, "SubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate"),
    "Invalid UND parent IDs" = paste0(und, "ParentIDs:1||3\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate"),
    "Invalid UND attachment" = paste0(und, "ParentIDs:1\\nSubtreeLinkageID1:o(4+1|2)d\\nRES\\n4b:b-dgal-HEX-1:5"),
    "Unknown GlycoCT UND parent" = paste0(und, "ParentIDs:2\\nSubtreeLinkageID1:o(-1+1)n\\nRES\\n4s:sulfate"),
    "Invalid UND subtree root" = paste0(und, "ParentIDs:1\\nSubtreeLinkageID1:o(3+1)d\\nRES\\n4b:b-dgal-HEX-1:5\\n5b:b-dgal-HEX-1:5"),
    "No feasible parent after excluding occupied carbon positions" =
      paste0(und, "ParentIDs:1\\nSubtreeLinkageID1:o(4+1)n\\nRES\\n4s:sulfate"),
    "Unrepresentable parent-position combinations" = paste0(und, "ParentIDs:1|3\\nSubtreeLinkageID1:o(4|6+1)n\\nRES\\n4s:sulfate")
  )
  r <- records(c(glycoct(cases), NA), "glycoct")
  expect_identical(attr(r, "reasons"), c(names(cases), NA))
  expect_true(all(vapply(r, is.null, TRUE)))
  # links to residues that do not exist, and cycles, are no failure
  ok <- glycoct(c("RES\\n1b:b-dglc-HEX-1:5\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)7d\\n2:1o(3+1)2d",
                  "RES\\n1b:b-dglc-HEX-1:5\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d\\n2:2o(3+1)1d"))
  r <- records(ok, "glycoct")
  expect_identical(r[[1]]$edges, 1:2)
  expect_identical(r[[2]]$edges, c(1L, 2L, 2L, 1L))
  expect_null(records(ok, "glycoct", tree_only = TRUE)[[2]])
})

test_that("an alditol away from the reducing end is reported as a warning", {
  x <- glycoct(c("RES\\n1b:b-dglc-HEX-1:5\\n2b:o-dgal-HEX-0:0|1:aldi\\nLIN\\n1:1o(4+1)2d",
                 "RES\\n1b:o-dglc-HEX-0:0|1:aldi\\n2b:b-dgal-HEX-1:5\\nLIN\\n1:1o(4+1)2d"))
  r <- records(x, "glycoct")
  expect_identical(attr(r, "warnings"), c(TRUE, FALSE))
  expect_identical(c(r[[1]]$alditol, r[[2]]$alditol), c(FALSE, TRUE))
})

test_that("generated N-glycans read alike on 1 and 4 threads, with the residues they were built from", {
  set.seed(11)
  n <- 400
  made <- lapply(seq_len(n), function(i) {
    nglycan(arms = sample(0:3, 2, replace = TRUE), fuc = runif(1) < 0.5, sulfate = runif(1) < 0.3,
            methyl = runif(1) < 0.2, nsulfate = runif(1) < 0.2, und_gal = if (runif(1) < 0.3) 1L else integer(),
            und_sulfate = runif(1) < 0.2, alditol = runif(1) < 0.2, one_line = runif(1) < 0.3)
  })
  bad <- c("RES", "RES\\n1b:b-dglc-HEX-0:0", "RES\\nfoo:bar", "LIN", "RES\\n1b:b-dglc-HEX-1:5\\nUND")
  x <- c(vapply(made, `[[`, "", "text"), glycoct(bad), NA)
  x <- c(x, sample(x, 800, replace = TRUE))
  names(x) <- paste0("g", seq_along(x))
  one <- records(x, "glycoct", threads = 1L)
  for (t in c(4L, 2L, 8L)) expect_identical(records(x, "glycoct", threads = t), one, label = paste(t, "threads"))

  ok <- !vapply(one[seq_len(n)], is.null, TRUE)
  reasons <- attr(one, "reasons")[seq_len(n)]
  # only a floating Gal whose every candidate already carries a Gal on 4 fails
  expect_true(all(reasons[!ok] == "No feasible parent after excluding occupied acceptor positions"))
  expect_gt(sum(ok), 300)
  expect_identical(unname(vapply(one[seq_len(n)][ok], function(r) length(r$mono), 0L)),
                   vapply(made[ok], function(m) as.integer(m$residues), 0L))
  monos <- unique(unlist(lapply(one[seq_len(n)][ok], `[[`, "mono")))
  expect_true(all(monos %in% c("GlcNAc", "Man", "Gal", "Neu5Ac", "Fuc", "GlcN")))
  expect_true(all(!is.na(attr(one, "reasons")[n + seq_along(bad)])))
})

test_that("every public GlycoCT text gives a record or a reason, alike on 1 and 4 threads", {
  paired <- utils::read.delim(realworld("wurcs_glycoct_iupac.tsv"), colClasses = "character", quote = "")
  named <- utils::read.delim(realworld("glycoct_named.tsv"), colClasses = "character", quote = "")
  x <- gsub("\\n", "\n", c(paired[[4]], named[[2]]), fixed = TRUE)
  expect_length(x, 709 + 89)
  one <- records(x, "glycoct", threads = 1L)
  expect_identical(records(x, "glycoct", threads = 4L), one)
  reasons <- attr(one, "reasons")
  failed <- !is.na(reasons)
  expect_true(all(vapply(one[failed], is.null, TRUE)))
  expect_true(all(!vapply(one[!failed], is.null, TRUE)))
  # The only failures are repeat units, which the reader does not take.
  expect_identical(unique(reasons[failed]), "Invalid GlycoCT residue")
  expect_identical(failed, grepl("\nREP\n", x, fixed = TRUE))
  expect_false(any(failed[-seq_len(709)]))
})

test_that("the bundled GlycoCT samples read without failure and are detected as GlycoCT", {
  x <- samples("glycoct")
  expect_gt(length(x), 10)
  r <- records(x, "glycoct")
  expect_identical(attr(r, "reasons"), rep(NA_character_, length(x)))
  detected <- convert(x, "detect")
  expect_identical(detected, rep("parse_glycoct", length(x)))
})
