test_that("pGlyco strings become records with all attributes", {
  x <- c(a = "(N(N(H(H)(H))))", b = NA, c = "(N(pH))", d = "(H))")
  r <- records(x, "pglyco")
  expect_equal(names(r), c("a", "b", "c", "d"))
  expect_equal(r$a$mono, c("HexNAc", "HexNAc", "Hex", "Hex", "Hex"))
  expect_identical(r$a$edges, c(1L, 2L, 2L, 3L, 3L, 4L, 3L, 5L))
  expect_equal(r$a$linkage, rep("??-?", 4))
  expect_equal(r$a$anomer, "??")
  expect_false(r$a$alditol)
  expect_equal(names(r$a), c("mono", "sub", "edges", "linkage", "anomer", "alditol"))
  expect_equal(r$c$sub, c("", "?P"))
  expect_null(r$b)
  expect_null(r$d)
  expect_identical(attr(r, "reasons"), c(NA, NA, NA, "Unbalanced pGlyco branch"))
  expect_identical(attr(r, "warnings"), c(FALSE, FALSE, FALSE, FALSE))
  expect_identical(attr(r, "residue_parses"), 0L)
})

test_that("an empty input gives an empty result with empty attributes", {
  r <- records(character(), "pglyco")
  expect_length(r, 0)
  expect_null(names(r))
  expect_identical(attr(r, "reasons"), character())
  expect_identical(attr(r, "warnings"), logical())
  expect_identical(attr(r, "residue_parses"), 0L)
})

test_that("inputs without names give a result without names", {
  r <- records(c("(H)", "(N)"), "pglyco")
  expect_null(names(r))
  expect_equal(r[[2]]$mono, "HexNAc")
})

test_that("StrucGP strings are read, and failures become reasons", {
  x <- c("A2B1bB5ba", "A2B1C3cba", "A6a", "A1Ba", "A21ba", "")
  r <- records(x, "strucgp")
  expect_equal(r[[1]]$mono, c("HexNAc", "Hex", "dHex"))
  expect_identical(r[[1]]$edges, c(1L, 2L, 1L, 3L))
  expect_identical(r[[2]]$edges, c(1L, 2L, 2L, 3L))
  expect_identical(attr(r, "reasons")[3:5],
                   c("Unknown StrucGP residue", "Invalid StrucGP node", "Invalid StrucGP depth marker"))
  expect_identical(r[[6]]$mono, character())
  expect_identical(r[[6]]$anomer, "??")
})

test_that("tree_only drops records that are not trees without a reason", {
  # The empty StrucGP record has no residues and no edges, so it is no tree.
  r <- records(c("A1a", ""), "strucgp", tree_only = TRUE)
  expect_identical(attr(r, "reasons"), c(NA_character_, NA_character_))
  expect_equal(r[[1]]$mono, "Hex")
  expect_null(r[[2]])
  r <- records(c("(H(N", "(N(H))"), "pglyco", tree_only = TRUE)
  expect_equal(r[[1]]$mono, c("Hex", "HexNAc"))
  expect_equal(r[[2]]$mono, c("HexNAc", "Hex"))
})

test_that("an unknown parser fails every non-NA input, not the call", {
  for (p in c("PGLYCO", "pGlyco", "nope")) {
    r <- records(c("(H)", NA, "x"), p)
    expect_identical(attr(r, "reasons"), c("Unknown parser", NA, "Unknown parser"))
  }
})

test_that("every real pGlyco structure gets a record or a reason, alike on every thread count", {
  files <- Sys.glob(file.path(dirname(realworld("pglyco", "N-Human.gdb")), "*.gdb"))
  x <- unlist(lapply(files, function(f) readLines(f, warn = FALSE)[-1]))
  x <- c(x, NA, "(H))", "")
  names(x) <- paste0("s", seq_along(x))
  one <- records(x, "pglyco", threads = 1L)
  answered <- !vapply(one, is.null, TRUE) | !is.na(attr(one, "reasons")) | is.na(x)
  expect_true(all(answered))
  expect_equal(sum(!is.na(attr(one, "reasons"))), 2)  # only the two broken strings added here
  for (t in c(2L, 8L, 1000L, 0L, -3L, NA_integer_)) expect_identical(records(x, "pglyco", threads = t), one)
})

test_that("thread counts give identical results without real-world data", {
  x <- rep(c("(N(N(H(H)(H))))", "(N(F)(N(H(H)(H(N)))))", "(H))", NA, "A2B1bB5ba"), 100)
  one <- records(x, "pglyco", threads = 1L)
  expect_identical(records(x, "pglyco", threads = 4L), one)
  expect_identical(records(x, "pglyco", threads = 64L), one)
  expect_equal(sum(!is.na(attr(one, "reasons"))), 200)
})

test_that("arguments are converted in the wrapper's order with Rcpp's messages", {
  expect_error(records("(H)", c("a", "b"), tree_only = c(TRUE, FALSE)),
               "Expecting a single string value: [type=character; extent=2].", fixed = TRUE)
  expect_error(records("(H)", "pglyco", tree_only = c(TRUE, FALSE)),
               "Expecting a single value: [extent=2].", fixed = TRUE)
  expect_error(records("(H)", "pglyco", threads = "a"), "Not compatible with requested type")
  # Atomic inputs are converted with as.character.
  expect_equal(records(1, "pglyco")[[1]], NULL)
  expect_identical(attr(records(1, "pglyco"), "reasons"), "Invalid pGlyco structure")
})

test_that("a malformed vocabulary fails the call with the reader's message", {
  v <- vocab
  expect_error(records("(H)", "pglyco", v = unname(v)), "Object was created without names.", fixed = TRUE)
  expect_error(records("(H)", "pglyco", v = v[setdiff(names(v), "concrete")]),
               "Index out of bounds: [index='concrete'].", fixed = TRUE)
  bad <- v
  bad$anomer <- bad$anomer[-1]
  expect_error(records("(H)", "pglyco", v = bad), "Mismatched native vocabulary columns", fixed = TRUE)
  bad <- v
  bad$mono <- factor(bad$mono)
  bad$sub <- 1:3
  expect_error(records("(H)", "pglyco", v = bad),
               "Expecting a string vector: [type=integer; required=STRSXP].", fixed = TRUE)
  bad <- v
  bad$sub <- NULL
  expect_error(records("(H)", "pglyco", v = bad), "Index out of bounds: [index='sub'].", fixed = TRUE)
  # A data frame of character columns and extra elements are fine.
  df <- data.frame(mono = c("Hex", "Neu5Ac"), sub = "S", concrete = c("Hex", "Neu5Ac"), anomer = c("1", "2"),
                   source_anomer = c("1", "2"), extra = 1, stringsAsFactors = FALSE)
  expect_equal(records("(H)", "pglyco", v = df)[[1]]$mono, "Hex")
})

test_that("malformed input never fails the call", {
  deep <- paste0(strrep("(H", 100000), strrep(")", 100000))
  set.seed(1)
  junk <- vapply(1:200, function(i) rawToChar(as.raw(sample(1:255, sample(1:60, 1), TRUE))), "")
  x <- c(deep, "((((", "))))", "(H)(N", junk)
  for (p in c("pglyco", "strucgp")) {
    r <- records(x, p, threads = 2L)
    expect_length(r, length(x))
    ok <- !vapply(r, is.null, TRUE)
    expect_true(all(ok | !is.na(attr(r, "reasons"))))
  }
  r <- records(deep, "pglyco")
  expect_length(r[[1]]$mono, 100000)
  # Sibling splits that reproduce themselves stop at the nesting limit.
  expect_identical(attr(records("A2B1xB5ba", "strucgp"), "reasons"), "StrucGP nesting limit")
})

test_that("tree_only is converted before threads", {
  expect_error(records("(H)", "pglyco", threads = 1:2, tree_only = c(TRUE, FALSE)),
               "Expecting a single value: [extent=2].", fixed = TRUE)
  expect_error(records("(H)", "pglyco", threads = 1:2, v = list()),
               "Expecting a single value: [extent=2].", fixed = TRUE)
})

test_that("a user interrupt during a run returns as an interrupt within seconds and leaves no thread", {
  skip_on_os(c("windows", "mac", "solaris"))
  skip_if_not(dir.exists("/proc/self/task"))
  # Distinct WURCS residues of two hundred thousand substituents each: tens of
  # milliseconds apiece and nothing memoised, so a chunk of 128 inputs takes
  # seconds and the batch is still busy, on one thread or eight, long after
  # the signal.
  x <- vapply(1:300, function(i) {
    sprintf("WURCS=2.0/1,1,0/[a2122h-1b_1-5%s]/1/", strrep(sprintf("_%d*OC", i %% 9 + 1), 200000 + i))
  }, "")
  # A run that polled only between chunks would return up to a chunk's parse
  # after the signal; polling, it returns after the inputs in progress. The
  # bound is a third of a chunk's parse on this machine, measured here.
  bound <- 128 * system.time(records(x[1:4], "wurcs"))[["elapsed"]] / 4 / 3
  before <- length(list.files("/proc/self/task"))
  for (threads in c(1L, 8L)) {
    returned <- FALSE
    start <- Sys.time()
    res <- tryCatch({
      # R appends "&" to the command, so the shell runs in the background and
      # sends the signal half a second into the batch.
      system(sprintf("sh -c 'sleep 0.5; kill -INT %d'", Sys.getpid()), wait = FALSE)
      records(x, "wurcs", threads = threads)
      returned <- TRUE
      Sys.sleep(3)  # a signal that missed the call lands here, not in a later test
      "finished"
    }, interrupt = function(e) "interrupted")
    after_signal <- as.numeric(difftime(Sys.time(), start, units = "secs")) - 0.5
    expect_identical(res, "interrupted", label = threads)
    expect_false(returned, label = threads)
    expect_lt(after_signal, bound, label = threads)
    expect_identical(length(list.files("/proc/self/task")), before, label = threads)
  }
  expect_identical(records("(N(H))", "pglyco", threads = 8L)[[1]]$mono, c("HexNAc", "Hex"))
})

test_that("tree_only = NA is an error, like any flag that cannot be read", {
  expect_error(records("(H)", "pglyco", tree_only = NA), "tree_only must be TRUE or FALSE, not NA", fixed = TRUE)
  expect_error(records("(H)", "pglyco", tree_only = NA_integer_), "tree_only", fixed = TRUE)
  expect_equal(records("(H)", "pglyco", tree_only = 1L)[[1]]$mono, "Hex")
})

test_that("NA inside a vocabulary column is an error naming the column", {
  for (column in c("mono", "sub", "concrete", "anomer", "source_anomer")) {
    bad <- vocab
    bad[[column]][1] <- NA
    expect_error(records("(H)", "pglyco", v = bad), sprintf("Vocabulary column \"%s\" holds NA", column),
                 fixed = TRUE)
    expect_error(convert("Galb1-4GlcNAcb", "iupac_compact", v = bad), column, fixed = TRUE)
  }
})

test_that("inputs are read as UTF-8 whatever their declared encoding, and results are marked UTF-8", {
  utf8 <- "(N(\u00e9))"
  latin1 <- iconv(utf8, "UTF-8", "latin1")
  expect_identical(Encoding(latin1), "latin1")
  bytes <- utf8
  Encoding(bytes) <- "bytes"
  r <- records(c(utf8, latin1, bytes, "(H)"), "pglyco")
  expect_identical(r[[1]]$mono, c("HexNAc", "\u00e9"))
  expect_identical(charToRaw(r[[2]]$mono[2]), as.raw(c(0xc3, 0xa9)))
  expect_identical(Encoding(r[[2]]$mono), c("unknown", "UTF-8"))
  expect_null(r[[3]])
  expect_identical(attr(r, "reasons"), c(NA, NA, "Text marked as bytes cannot be read as UTF-8", NA))
  # Bytes without a declared encoding are UTF-8 in a UTF-8 locale; elsewhere
  # they cannot be translated and the input fails with a reason.
  native <- rawToChar(charToRaw(utf8))
  r <- records(native, "pglyco")
  if (isTRUE(l10n_info()[["UTF-8"]])) {
    expect_identical(r[[1]]$mono[2], "\u00e9")
  } else if (Encoding(native) == "unknown") {
    expect_identical(attr(r, "reasons"), "Text not valid in the native encoding cannot be read as UTF-8")
  }
})

test_that("results are identical on 1, 3 and 8 threads for every real-world file, with names, NA and tree_only", {
  root <- dirname(realworld("wurcs_glycoct_iupac.tsv"))
  column <- function(file, index, header = TRUE) {
    lines <- readLines(file.path(root, file), warn = FALSE, encoding = "UTF-8")
    rows <- strsplit(if (header) lines[-1] else lines, "\t", fixed = TRUE)
    x <- vapply(rows, function(r) if (length(r) >= index) r[[index]] else "", "")
    gsub("\\n", "\n", x[nzchar(x)], fixed = TRUE)
  }
  kcf <- paste(readLines(file.path(root, "kcf_sample.kcf"), warn = FALSE), collapse = "\n")
  batches <- list(
    wurcs = c(column("wurcs_glycoct_iupac.tsv", 3), readLines(file.path(root, "wurcs_hard_cases.txt"), warn = FALSE),
              column("wurcs_prestandard_2015.tsv", 2, header = FALSE)),
    glycoct = c(column("wurcs_glycoct_iupac.tsv", 4), column("glycoct_named.tsv", 2)),
    pglyco = unlist(lapply(Sys.glob(file.path(root, "pglyco", "*.gdb")), function(f) readLines(f, warn = FALSE)[-1])),
    linucs = column("linucs.tsv", 2), kcf = kcf, strucgp = column("strucgp_branches.tsv", 2))
  for (p in names(batches)) {
    x <- rep_len(c(batches[[p]], NA), max(600, length(batches[[p]]) + 1))
    names(x) <- paste0("s", seq_along(x))
    for (tree_only in c(FALSE, TRUE)) {
      one <- records(x, p, threads = 1L, tree_only = tree_only)
      expect_identical(names(one), names(x))
      for (t in c(3L, 8L)) expect_identical(records(x, p, threads = t, tree_only = tree_only), one, label = p)
    }
  }
})
