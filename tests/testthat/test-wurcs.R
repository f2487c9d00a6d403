core <- paste0("WURCS=2.0/3,5,4/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5]/1-1-2-3-3/",
               "a4-b1_b4-c1_c3-d1_c6-e1")
sialylated <- paste0("WURCS=2.0/5,11,10/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5][a2112h-1b_1-5]",
                     "[Aad21122h-2a_2-6_5*NCC/3=O]/1-1-2-3-1-4-5-3-1-4-5/",
                     "a4-b1_b4-c1_c3-d1_d2-e1_e4-f1_f6-g2_c6-h1_h2-i1_i4-j1_j3-k2")
fucosylated <- paste0("WURCS=2.0/4,6,5/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5][a1221m-1a_1-5]/",
                      "1-1-2-3-3-4/a4-b1_a6-f1_b4-c1_c3-d1_c6-e1")
floating <- paste0("WURCS=2.0/5,10,9/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5][a1122h-1a_1-5][a2112h-1b_1-5]",
                   "[Aad21122h-2a_2-6_5*NCC/3=O]/1-1-2-3-1-4-3-1-4-5/",
                   "a4-b1_b4-c1_c3-d1_d2-e1_e4-f1_c6-g1_g2-h1_h4-i1_j2-f3|f6|i3|i6}")
sulfated <- "WURCS=2.0/2,2,2/[a2122h-1b_1-5_2*NCC/3=O][a2112h-1b_1-5]/1-2/a4-b1_a?|b?}*OSO/3=O/3=O"

test_that("an N-glycan core becomes a tree with its links", {
  r <- records(c(core = core), "wurcs")
  expect_equal(names(r), "core")
  expect_equal(r$core$mono, c("GlcNAc", "GlcNAc", "Man", "Man", "Man"))
  expect_equal(r$core$sub, rep("", 5))
  expect_identical(r$core$edges, c(1L, 2L, 2L, 3L, 3L, 4L, 3L, 5L))
  expect_equal(r$core$linkage, c("b1-4", "b1-4", "a1-3", "a1-6"))
  expect_equal(r$core$anomer, "b1")
  expect_false(r$core$alditol)
  expect_equal(names(r$core), c("mono", "sub", "edges", "linkage", "anomer", "alditol"))
  expect_identical(attr(r, "residue_parses"), 3L)
})

test_that("sialylated and fucosylated antennae keep their residues and links", {
  r <- records(c(sialylated, fucosylated), "wurcs")
  expect_equal(r[[1]]$mono, c("GlcNAc", "GlcNAc", "Man", "Man", "GlcNAc", "Gal", "Neu5Ac", "Man", "GlcNAc",
                              "Gal", "Neu5Ac"))
  expect_equal(r[[1]]$linkage, c("b1-4", "b1-4", "a1-3", "b1-2", "b1-4", "a2-6", "a1-6", "b1-2", "b1-4", "a2-3"))
  expect_identical(r[[1]]$edges[11:12], c(6L, 7L))
  expect_equal(r[[2]]$mono, c("GlcNAc", "GlcNAc", "Man", "Man", "Man", "Fuc"))
  expect_identical(r[[2]]$edges, c(1L, 2L, 1L, 6L, 2L, 3L, 3L, 4L, 3L, 5L))
  expect_equal(r[[2]]$linkage[2], "a1-6")
  # The two strings share GlcNAc and both mannoses.
  expect_identical(attr(r, "residue_parses"), 6L)
})

test_that("floating antennae and substituents are narrowed to their candidates", {
  r <- records(c(floating, sulfated), "wurcs")
  part <- r[[1]]$floating_parts
  expect_length(part, 1)
  expect_identical(part[[1]]$root, 10L)
  expect_identical(part[[1]]$nodes, 10L)
  expect_identical(part[[1]]$linkage, "a2-3/6")
  expect_identical(part[[1]]$parents, c(6L, 9L))
  expect_null(r[[1]]$floating_substituents)
  sub <- r[[2]]$floating_substituents
  expect_identical(sub[[1]]$substituent, "?S")
  expect_identical(sub[[1]]$parents, integer())
  # Position 4 of the only candidate is taken by the definite link.
  r <- records("WURCS=2.0/2,2,2/[a2122h-1b_1-5_2*NCC/3=O][a2112h-1b_1-5]/1-2/a4-b1_a4|a6}*OSO/3=O/3=O", "wurcs")
  expect_identical(r[[1]]$floating_substituents[[1]]$substituent, "6S")
  expect_identical(r[[1]]$floating_substituents[[1]]$parents, 1L)
})

test_that("alditols, sulfates and sialic acid substituents", {
  x <- c(reduced = "WURCS=2.0/2,2,1/[h2112h_2*NCC/3=O][a2112h-1b_1-5]/1-2/a3-b1",
         inner = "WURCS=2.0/2,2,1/[a2112h-1b_1-5][h2112h_2*NCC/3=O]/1-2/a3-b1",
         heparin = paste0("WURCS=2.0/2,2,1/[a2122h-1a_1-5_2*NSO/3=O/3=O_6*OSO/3=O/3=O]",
                          "[a2121A-1a_1-5_2*OSO/3=O/3=O]/1-2/a4-b1"),
         acetyl = paste0("WURCS=2.0/2,2,1/[a2112h-1a_1-5_2*NCC/3=O]",
                         "[Aad21122h-2a_2-6_4*OCC/3=O_5*NCC/3=O_9*OCC/3=O]/1-2/a6-b2"))
  r <- records(x, "wurcs")
  expect_true(r$reduced$alditol)
  expect_equal(r$reduced$anomer, "?1")
  expect_false(r$inner$alditol)
  expect_identical(attr(r, "warnings"), c(FALSE, TRUE, FALSE, FALSE))
  expect_equal(r$heparin$mono, c("GlcN", "IdoA"))
  expect_equal(r$heparin$sub, c("2S,6S", "2S"))
  expect_equal(r$acetyl$mono, c("GalNAc", "Neu5Ac"))
  expect_equal(r$acetyl$sub, c("", "4Ac,9Ac"))
  expect_equal(r$acetyl$linkage, "a2-6")
})

test_that("bad strings fail one by one with their reasons", {
  x <- c(core, "WURCS=2.0/3,5,4/[a2122h-1b_1-5_2*NCC/3=O][a1122h-1b_1-5]",
         "WURCS=2.0/1,1,0/[zzz]/1", "WURCS=2.0/1,1,0/[a2122h-1b_1-5]/2",
         "WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-c1", "WURCS=2.0/1,1,0/[a2122h-1b_1-5]/4294967296",
         "WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/", "WURCS=2.0/1,2,1/[a2122h-1b_1-5]/1-1/a4-b1_b1-a3|b3}",
         NA, "", "WURCS=2.0/1,1,0/[a2122h-1b_1-5_6*OQQ]/1")
  r <- records(x, "wurcs")
  expect_identical(attr(r, "reasons"),
                   c(NA, "Invalid WURCS", "Unable to parse residue: \"zzz\"", "Invalid WURCS residue sequence",
                     "Unknown WURCS endpoint", "WURCS sequence number out of range: \"4294967296\"",
                     "Missing main WURCS root", "No external WURCS candidate",
                     NA, "Invalid WURCS", "Unable to parse substituent: \"_6*OQQ\""))
  expect_true(all(vapply(r[-1], is.null, TRUE)))
  # The core's three residues and a2122h-1b_1-5; failed decodings do not count.
  expect_identical(attr(r, "residue_parses"), 4L)
})

test_that("the bundled samples all parse", {
  x <- samples("wurcs")
  expect_gte(length(x), 12)
  r <- records(x, "wurcs")
  expect_identical(attr(r, "reasons"), rep(NA_character_, length(x)))
  residues <- unique(unlist(regmatches(x, gregexpr("\\[[^]]*\\]", x))))
  expect_identical(attr(r, "residue_parses"), length(residues))
})

test_that("thread counts give identical results", {
  x <- c(samples("wurcs"), core, sialylated, fucosylated, floating, sulfated, "WURCS=2.0/1,1,0/[zzz]/1", NA)
  set.seed(7)
  x <- sample(rep(x, length.out = 600))
  names(x) <- paste0("w", seq_along(x))
  one <- records(x, "wurcs", threads = 1L)
  expect_identical(records(x, "wurcs", threads = 4L), one)
  expect_identical(sum(attr(one, "reasons") == "Unable to parse residue: \"zzz\"", na.rm = TRUE),
                   sum(x == "WURCS=2.0/1,1,0/[zzz]/1", na.rm = TRUE))
})

test_that("real-world strings give the same records at 1 and 4 threads", {
  path <- realworld("wurcs_glycoct_iupac.tsv")
  tsv <- utils::read.delim(path, colClasses = "character", quote = "", na.strings = character())
  hard <- readLines(realworld("wurcs_hard_cases.txt"), warn = FALSE)
  x <- c(tsv$wurcs, hard)
  expect_gte(length(x), 300)
  one <- records(x, "wurcs", threads = 1L)
  expect_identical(records(x, "wurcs", threads = 4L), one)
  expect_true(all(!vapply(one, is.null, TRUE) | !is.na(attr(one, "reasons"))))
})

test_that("pre-standard WURCS fails cleanly", {
  pre <- utils::read.delim(realworld("wurcs_prestandard_2015.tsv"), header = FALSE, colClasses = "character",
                           quote = "")
  r <- records(pre[[2]], "wurcs", threads = 2L)
  expect_false(anyNA(attr(r, "reasons")))
})

test_that("damaged and hostile strings never fail the call", {
  cuts <- vapply(seq_len(nchar(sialylated)), function(n) substr(sialylated, 1, n), "")
  many <- paste0("WURCS=2.0/1,60,0/", strrep("[a2122h-1b_1-5]", 60), "x")
  set.seed(3)
  junk <- vapply(1:200, function(i) rawToChar(as.raw(sample(1:255, sample(1:80, 1), TRUE))), "")
  x <- c(cuts, many, junk, paste0("WURCS=2.0/1,1,0/[", strrep("a", 100000), "]/1"))
  r <- records(x, "wurcs", threads = 2L)
  expect_length(r, length(x))
  expect_true(all(!vapply(r, is.null, TRUE) | !is.na(attr(r, "reasons"))))
  expect_identical(attr(r, "reasons")[length(cuts) + 1], "Invalid WURCS")
})
