gwb_files <- function() {
  x <- unlist(lapply(c("cfg_dict.txt", "glycosciences_dict.txt"), function(f) readLines(realworld("gwb", f))))
  examples <- utils::read.delim(realworld("gwb", "examples_gws.tsv"), header = FALSE, colClasses = "character",
                                quote = "")
  # A .gws example holds one or more sequences separated by ";".
  x <- c(x, unlist(strsplit(examples[[2]], ";", fixed = TRUE)))
  x[nzchar(x)]
}

test_that("GlycoWorkbench sequences convert to IUPAC condensed, failures and NA to NA", {
  x <- c(core = "freeEnd--?b1D-GlcNAc,p--4b1D-GlcNAc,p--4b1D-Man,p(--3a1D-Man,p)--6a1D-Man,p$MONO,Und,0,0,freeEnd",
         fuc = "freeEnd--?b1D-GlcNAc,p(--4b1D-Gal,p)--3a1L-Fuc,p",
         reduced = "redEnd--?b1D-Glc,o--4b1D-Gal,p$MONO,Und,0,0,redEnd",
         sulfate = "freeEnd--??1D-Gal,p(--6S)--3b1D-GlcNAc,p--?NS",
         deoxy = "freeEnd--?b1Hex,p(--2NAc)--6m",
         kdn = "freeEnd--?a2Kdn,p--2U",
         antenna = "freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p}--?a2D-NeuAc,p",
         two = "freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p}(--?a1L-Fuc,p)--4a1L-Fuc,p",
         floating = "freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p}--?S",
         none = NA, marker = "Gal(b1-4)GlcNAc(b1-", unknown = "freeEnd--?b1D-Foo,p",
         anomeric_sub = "freeEnd--??1D-Gal,p--??1S", open = "freeEnd--?b1D-Glc,o", empty = "")
  expect_identical(convert(x, "gwb"),
                   c(core = "Man(a1-3)[Man(a1-6)]Man(b1-4)GlcNAc(b1-4)GlcNAc(b1-",
                     fuc = "Gal(b1-4)[Fuc(a1-3)]GlcNAc(b1-",
                     reduced = "Gal(b1-4)Glc-ol(?1-",
                     sulfate = "GlcNAc?S(b1-3)Gal6S(?1-",
                     deoxy = "dHex2NAc(b1-",
                     kdn = "Kdn(a2-",
                     antenna = "{Neu5Ac(a2-?)}Gal(b1-4)GlcNAc(b1-",
                     two = "{Fuc(a1-?)|3,4}{Fuc(a1-4)|3}Gal(b1-4)GlcNAc(b1-",
                     floating = "{?S}Gal(b1-4)GlcNAc(b1-",
                     none = NA, marker = NA, unknown = NA, anomeric_sub = NA, open = NA, empty = NA))
})

test_that("GlycoWorkbench results do not depend on the thread count", {
  deep <- paste0("freeEnd--?b1D-Gal,p", strrep("--4b1D-Gal,p", 1024))
  pool <- c(samples("gwb"), deep, paste0(deep, "--4b1D-Gal,p"),
            paste0("freeEnd--?b1D-Gal,p", strrep("(--3b1D-Gal,p", 3000)),
            "freeEnd--?b1D-GlcNAc,p--4b1D-Gal,p}(--?a1L-Fuc,p)--?S", "freeEnd--?S", "redEnd",
            "freeEnd--?b1D-Gal,p(--3b1D-Gal,p", "freeEnd--?b1Hex,p--6m", "")
  set.seed(11)
  x <- sample(pool, 600, replace = TRUE)
  x[sample(600, 60)] <- NA
  one <- convert(x, "gwb", threads = 1L)
  expect_identical(convert(x, "gwb", threads = 4L), one)
  expect_identical(one[x %in% deep], rep(paste0(strrep("Gal(b1-4)", 1024), "Gal(b1-"), sum(x %in% deep)))
  expect_true(all(is.na(one[is.na(x)])))
})

test_that("real-world GlycoWorkbench sequences convert the same on 1 and 4 threads", {
  x <- gwb_files()
  one <- convert(x, "gwb", threads = 1L)
  expect_identical(convert(x, "gwb", threads = 4L), one)
  expect_gt(mean(!is.na(one)), 0.5)
  linked <- one[!is.na(one) & endsWith(one, "-")]
  expect_true(all(convert(linked, "detect", threads = 4L) == "parse_iupac_condensed"))
})
