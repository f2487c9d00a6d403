aux <- function(helper, args, v = vocab) {
  .Call("_motrel_native_aux_cpp", helper, args, v, PACKAGE = "motrel")
}

# The message of the error a call raises, NA when it raises none.
aux_error <- function(helper, args, v = vocab) {
  tryCatch({
    aux(helper, args, v)
    NA_character_
  }, error = function(e) conditionMessage(e))
}

small_vocab <- function(concrete, anomer = rep("1", length(concrete))) {
  list(mono = c("Hex", "HexNAc"), sub = c("S", "Me"), concrete = concrete, anomer = anomer,
       source_anomer = c("1", "1"))
}

test_that("helper names dispatch exactly, prefix first", {
  expect_identical(aux("wurcs_letter", list(x = "c")), 3L)
  expect_identical(aux("ct_base", list(x = "dglc-HEX-1:5")), "Glc")
  for (h in c("wurcs", "ct", "Map", "", "MAP", "Invert", "floating", "wurcs letter")) {
    expect_identical(aux_error(h, list(x = "a")), "Unknown native helper", info = h)
  }
  expect_identical(aux_error("wurcs_", list(x = "a")), "Unknown WURCS operation")
  expect_identical(aux_error("wurcs_", list(x = 1)),
                   "Invalid native helper argument \"x\": Expecting a single string value: [type=double; extent=1].")
  expect_identical(aux_error("ct_", list(x = "a")), "Unknown GlycoCT operation")
  for (op in c("Base", "ct_base", "wurcs_residue")) {
    expect_identical(aux_error(paste0("ct_", op), list(x = "dglc-HEX-1:5")), "Unknown GlycoCT operation", info = op)
  }
  for (op in c("Residue", "letters", "wurcs_letter")) {
    expect_identical(aux_error(paste0("wurcs_", op), list(x = "a")), "Unknown WURCS operation", info = op)
  }
})

test_that("arguments are converted helper first, then vocab, then args", {
  expect_identical(aux_error(c("map", "map"), list(name = "x")),
                   "Expecting a single string value: [type=character; extent=2].")
  expect_identical(aux_error(1, list(name = "x"), v = 2), "Expecting a single string value: [type=double; extent=1].")
  # A malformed vocabulary fails the call whatever the helper.
  bad <- vocab
  bad$concrete <- NULL
  expect_identical(aux_error("invert", list(x = "D"), bad), "Index out of bounds: [index='concrete'].")
  expect_identical(aux_error("invert", list(x = "D"), small_vocab(c("Gal", "Glc"), "1")),
                   "Mismatched native vocabulary columns")
  expect_identical(aux_error("map", list("glycam")), "Missing native helper argument \"name\"")
  expect_identical(aux_error("map", list(nam = "glycam")), "Missing native helper argument \"name\"")
  # A vector in place of the list is turned into a list.
  expect_length(aux("map", c(name = "glycam")), 289)
})

test_that("the WURCS residue operation decodes through the reader", {
  expect_identical(aux("wurcs_residue", list(x = "a2122h-1b_1-5_2*NCC/3=O")),
                   c(mono = "GlcNAc", anomer = "b1", sub = ""))
  expect_identical(aux("wurcs_residue", list(x = "a2122h-1a_1-5_6*OSO/3=O/3=O")),
                   c(mono = "Glc", anomer = "a1", sub = "6S"))
  expect_identical(aux_error("wurcs_residue", list(x = "zzz")), "Unable to parse residue: \"zzz\"")
  # The first element of a name is the one read.
  expect_identical(aux("wurcs_letter", list(x = "b", x = "c")), 2L)
  expect_identical(aux_error("wurcs_residue", list(y = "a")), "Missing native helper argument \"x\"")
  expect_identical(aux_error("wurcs_residue", list(x = c("a", "b"))),
                   "Invalid native helper argument \"x\": Expecting a single string value: [type=character; extent=2].")
})

test_that("WURCS letters count a to z, then A to Z", {
  cases <- list(a = 1L, z = 26L, A = 27L, Z = 52L, ab = 1L, "Q9" = 43L)
  for (x in names(cases)) expect_identical(aux("wurcs_letter", list(x = x)), cases[[x]], info = x)
  expect_identical(aux_error("wurcs_letter", list(x = "1")), "Invalid WURCS residue ID")
  expect_identical(aux_error("wurcs_letter", list(x = "")),
                   "basic_string::at: __n (which is 0) >= this->size() (which is 0)")
})

test_that("inverting a table pattern swaps 1 and 2 in the backbone code only", {
  cases <- c("^Aad21122h-2[abx]_2-6.*_5\\*NCC/3=O" = "^Aad12211h-2[abx]_2-6.*_5\\*NCC/3=O",
             "^a2122h-1[abx]_1-5" = "^a1211h-1[abx]_1-5",
             "^a2112h" = "^a1221h",
             "^u2122h_2*NCC/3=O" = "^u1211h_2*NCC/3=O",
             "^Aad3456" = "^Aad3456")
  for (x in names(cases)) expect_identical(aux("wurcs_invert_pattern", list(x = x)), cases[[x]], info = x)
  for (x in c("a2122h", "^", "^-1", "", "x^a21")) {
    expect_identical(aux_error("wurcs_invert_pattern", list(x = x)), "Invalid WURCS pattern", info = x)
  }
})

test_that("WURCS links are oriented parent to child", {
  link <- function(x, ...) aux("wurcs_linkage", list(x = x, ...))
  expect_identical(link("a4-b1"), list(from = 1L, to = 2L, linkage = "1-4"))
  expect_identical(link("b1-a3|a6"), list(from = 1L, to = 2L, linkage = "1-3/6"))
  expect_identical(link("a?-b1"), list(from = 1L, to = 2L, linkage = "1-?"))
  expect_identical(link("a3|a?-b1"), list(from = 1L, to = 2L, linkage = "1-?"))
  expect_identical(link("A4-Z1"), list(from = 27L, to = 52L, linkage = "1-4"))
  # NULL anomers count as none.
  expect_identical(link("b1-a4", anomers = NULL), list(from = 2L, to = 1L, linkage = "4-1"))
  # With anomers, the end on its residue's anomeric carbon is the child.
  anomers <- c("b1", "b1")
  expect_identical(link("b1-a4", anomers = anomers, alditols = c(FALSE, FALSE)),
                   list(from = 1L, to = 2L, linkage = "1-4"))
  expect_identical(link("a4-b1", anomers = anomers, alditols = c(FALSE, FALSE)),
                   list(from = 1L, to = 2L, linkage = "1-4"))
  expect_identical(link("b2-a4", anomers = c("b1", "a2"), alditols = FALSE),
                   list(from = 1L, to = 2L, linkage = "2-4"))
  # An alditol never sits on its anomeric carbon; a short or NA alditols
  # leaves the rest false.
  expect_identical(link("b1-a1", anomers = anomers, alditols = c(FALSE, TRUE)),
                   list(from = 2L, to = 1L, linkage = "1-1"))
  expect_identical(link("b1-a1", anomers = anomers, alditols = c(NA, TRUE)),
                   list(from = 2L, to = 1L, linkage = "1-1"))
  expect_identical(link("a1-b1", anomers = anomers, alditols = TRUE),
                   list(from = 1L, to = 2L, linkage = "1-1"))
  expect_identical(link("a1-b1", anomers = anomers, alditols = 1),
                   list(from = 1L, to = 2L, linkage = "1-1"))
  # An end on the anomeric carbon stays the child even with alternatives opposite.
  expect_identical(link("a1-b3|b4", anomers = anomers, alditols = logical()),
                   list(from = 2L, to = 1L, linkage = "1-3/4"))

  fails <- list(
    list(list(x = "a4-b1-c1"), "Invalid WURCS linkage"),
    list(list(x = "a4"), "Invalid WURCS linkage"),
    list(list(x = "-b1"), "Empty WURCS endpoint"),
    list(list(x = "a4-1"), "Invalid WURCS residue ID"),
    list(list(x = "b1-a4", anomers = "b1", alditols = FALSE), "Unknown WURCS endpoint"),
    list(list(x = "b1-a4", anomers = character(), alditols = FALSE), "Unknown WURCS endpoint"),
    list(list(x = "b1-a4", anomers = c("b1", ""), alditols = FALSE),
         "basic_string::substr: __pos (which is 1) > this->size() (which is 0)"),
    list(list(x = "b1-a4", anomers = anomers), "Missing native helper argument \"alditols\""),
    list(list(x = "b1-a4", anomers = 1:2, alditols = FALSE),
         "Invalid native helper argument \"anomers\": Expecting a string vector: [type=integer; required=STRSXP].")
  )
  for (f in fails) expect_identical(aux_error("wurcs_linkage", f[[1]]), f[[2]], info = f[[1]]$x)
})

test_that("floating WURCS links give raw candidates", {
  float <- function(x) aux("wurcs_floating", list(x = x))
  sub <- function(s, p) list(type = "substituent", metadata = list(substituent = s, parents = p))
  expect_identical(float("a?|b?}*OSO/3=O/3=O"), sub("?S", c(1L, 2L)))
  expect_identical(float("a3|a6}*OC"), sub("3/6Me", 1L))
  expect_identical(float("a2}*NSO/3=O/3=O"), sub("2S", 1L))
  expect_identical(float("b6|a6|b6}*OC"), sub("6Me", c(2L, 1L)))
  expect_identical(float("c1-a3|a6}"),
                   list(type = "part", metadata = list(root = 3L, child_position = "1",
                                                       parent_positions = c("3", "6"), parents = 1L)))
  expect_identical(float("c?-a?|b?}"),
                   list(type = "part", metadata = list(root = 3L, child_position = "?",
                                                       parent_positions = "?", parents = c(1L, 2L))))
  fails <- c("a2}*XYZ" = "Unknown floating WURCS substituent",
             "c1-a3}x" = "Invalid floating WURCS linkage",
             "c1-a3" = "Invalid floating WURCS linkage",
             "c1-a3}}" = "Invalid floating WURCS linkage",
             "c1-a3-b4}" = "Invalid floating WURCS linkage",
             "a3|b6}*OC" = "Parent-specific WURCS positions unsupported",
             "}*OC" = "Empty WURCS endpoint",
             "c1-}" = "Empty WURCS endpoint",
             "c1-a3|1}" = "Invalid WURCS residue ID")
  for (x in names(fails)) expect_identical(aux_error("wurcs_floating", list(x = x)), fails[[x]], info = x)
})

test_that("GlycoCT basetypes are named without furanose forms", {
  cases <- c("dglc-HEX-1:5" = "Glc", "dgal-HEX-1:4" = "Gal", "dglc-HEX-0:0|1:aldi" = "Glc")
  for (x in names(cases)) expect_identical(aux("ct_base", list(x = x)), cases[[x]], info = x)
  expect_identical(aux_error("ct_base", list(x = "dglc-HEX-0:0")),
                   "Open-chain GlycoCT residues without an alditol modification are not representable.")
  expect_identical(aux_error("ct_base", list(x = c("dglc-HEX-1:5", "dgal-HEX-1:5"))),
                   "Invalid native helper argument \"x\": Expecting a single string value: [type=character; extent=2].")
})

test_that("GlycoCT signatures split a basetype into its pieces", {
  sig <- function(mono, core, bounds, wildcard, alditol) {
    list(mono = mono, core = core, bounds = bounds, wildcard_bounds = wildcard, alditol = alditol)
  }
  cases <- list(
    sig("dglc-HEX-1:5|6:a", "dglc-HEX|6:a", "1:5", FALSE, FALSE),
    sig("dglc-HEX-x:x", "dglc-HEX", "x:x", TRUE, FALSE),
    sig("HEX", "HEX", NA_character_, FALSE, FALSE),
    sig("dglc-HEX-0:0|1:aldi", "dglc-HEX|1:aldi", "0:0", FALSE, TRUE)
  )
  for (s in cases) expect_identical(aux("ct_signature", list(x = s$mono)), s, info = s$mono)
})

test_that("exact GlycoCT names come from the main table only", {
  exact <- function(...) aux("ct_exact", list(signature = list(...)))
  expect_identical(exact(mono = "dglc-HEX-1:5", subs = "n-acetyl", linkages = "2+1"), "GlcNAc")
  expect_identical(exact(mono = "dglc-HEX-1:5", subs = character(), linkages = character()), "Glc")
  expect_identical(exact(mono = "dgal-HEX-1:4", subs = "n-acetyl", linkages = "2+1"), "GalNAc")
  expect_null(exact(mono = "dglc-HEX-1:5", subs = "n-acetyl", linkages = c("2+1", "3+1")))
  expect_null(exact(mono = "dglc-HEX-0:0|1:aldi", subs = character(), linkages = character()))
  expect_null(exact(mono = "dglc-HEX-1:5", subs = "n-acetyl", linkages = "3+1"))
  # Ready-made keys win over subs and linkages.
  expect_identical(exact(mono = "dglc-HEX-1:5", subs = "bogus", linkages = "9+9",
                         substituents = "n-acetyl\r2\r1"), "GlcNAc")
  expect_identical(exact(substituents = character(), mono = "dglc-HEX-1:5"), "Glc")
  # Differing lengths give NULL before mono is read.
  expect_null(exact(subs = "n-acetyl", linkages = character()))
  expect_identical(aux_error("ct_exact", list(signature = list("dglc-HEX-1:5"))),
                   "Missing native helper argument \"signature$subs\"")
  expect_identical(aux_error("ct_exact", list(signature = list(mono = "dglc-HEX-1:5", subs = character()))),
                   "Missing native helper argument \"signature$linkages\"")
  # A vector signature is turned into a list.
  expect_identical(aux("ct_exact", list(signature = c(mono = "dglc-HEX-1:5", substituents = "n-acetyl\r2\r1"))),
                   "GlcNAc")
})

test_that("UND blocks give their attachment data", {
  lines <- c("UND1:100.0:100.0", "ParentIDs:1|3|1", "SubtreeLinkageID1:o(3|6+1)d", "RES", "4b:b-dgal-HEX-1:5")
  expect_identical(aux("ct_und", list(lines = lines)),
                   list(parent_ids = c(1L, 3L, 1L), parent_pos = "3|6", child_pos = "1"))
  lines[3] <- "SubtreeLinkageID1:o(-1+1)d"
  expect_identical(aux("ct_und", list(lines = lines))$parent_pos, "-1")
  lines[3] <- "SubtreeLinkageID1:o(4+1|2)d"
  expect_identical(aux_error("ct_und", list(lines = lines)),
                   "GlycoCT UND linkages with alternative donor positions are not supported: \"o(4+1|2)d\"")
  # Only the first subtree label is removed from the quoted text.
  lines[3] <- "SubtreeLinkageID12:o(4+1|2)SubtreeLinkageID1:"
  expect_identical(aux_error("ct_und", list(lines = lines)),
                   "GlycoCT UND linkages with alternative donor positions are not supported: \"o(4+1|2)SubtreeLinkageID1:\"")
  # Donor positions run to the closing parenthesis, or to the end without one;
  # a bar after the parenthesis is left to the block parser.
  lines[3] <- "SubtreeLinkageID1:o(4+1|2"
  expect_identical(aux_error("ct_und", list(lines = lines)),
                   "GlycoCT UND linkages with alternative donor positions are not supported: \"o(4+1|2\"")
  lines[3] <- "SubtreeLinkageID1:o(4+1)d|"
  expect_identical(aux_error("ct_und", list(lines = lines)), "Invalid UND attachment")
  expect_identical(aux_error("ct_und", list(lines = "RES")), "Invalid UND metadata")
  expect_identical(aux_error("ct_und", list(lines = 1)),
                   "Invalid native helper argument \"lines\": Expecting a string vector: [type=double; required=STRSXP].")
})

test_that("map hands out built-in tables with repeated keys kept", {
  glycam <- aux("map", list(name = "glycam"))
  expect_length(glycam, 289)
  expect_identical(glycam[1], c(Hexp = "Hex"))
  wurcs <- aux("map", list(name = "wurcs"))
  expect_length(wurcs, 154)
  expect_true(anyDuplicated(names(wurcs)) > 0)
  for (name in c("extended", "linucs", "wurcs_unknown", "wurcs_alditol", "wurcs_ambiguous")) {
    t <- aux("map", list(name = name))
    expect_type(t, "character")
    expect_true(length(t) > 0, info = name)
    expect_length(names(t), length(t))
  }
  empty <- structure(character(), names = character())
  for (name in c("", "GLYCAM", "wurcs_sub", "glycoct", "nope")) {
    expect_identical(aux("map", list(name = name)), empty, info = name)
  }
})

test_that("map derives unusual and furanose tables from the concrete names", {
  v <- small_vocab(c("Fuc", "D-Fuc", "Gal", "L-Gal", "D-", "L-Xyl"))
  expect_identical(aux("map", list(name = "unusual"), v), c(Fuc = "D-Fuc", Gal = "L-Gal"))
  v <- small_vocab(c("L-Fuc", "Fuc", "D-Fuc"))
  expect_identical(aux("map", list(name = "unusual"), v), c(Fuc = "L-Fuc", Fuc = "D-Fuc"))
  v <- small_vocab(c("Gal", "Galf", "Fru", "Fruf", "Galf"))
  expect_identical(aux("map", list(name = "furanose"), v), c(Gal = "Galf", Fru = "Fruf", Gal = "Galf"))
  empty <- structure(character(), names = character())
  expect_identical(aux("map", list(name = "furanose"), small_vocab(c("Galf", "Glc"))), empty)
  expect_identical(aux("map", list(name = "unusual"), small_vocab(c("D-Glc"))), empty)
})

test_that("element-wise helpers keep NA and drop names", {
  v <- small_vocab(c("Gal", "Galf", "Glc", "Fuc", "L-Fuc", "Neu5Ac"), c("1", "1", "1", "1", "1", "2"))
  x <- c(a = "Gal", b = NA, c = "Glc")
  expect_identical(aux("furanose", list(x = x), v), c("Galf", NA, "Glc"))
  expect_identical(aux("ringless", list(x = c("Galf", NA, "Gal", "Glcf")), v), c("Gal", NA, "Gal", "Glcf"))
  expect_identical(aux("anomer", list(x = c("Neu5Ac", "Gal", NA, "Nope")), v), c("2", "1", NA, "1"))
  expect_identical(aux("furanose", list(x = character()), v), character())
  # Other atomic vectors are read as text.
  expect_identical(aux("invert", list(x = 1:2)), c("1", "2"))
  expect_identical(aux_error("invert", list(x = list("D"))),
                   "Invalid native helper argument \"x\": Not compatible with STRSXP: [type=list].")
  expect_identical(aux_error("invert", list(y = "D")), "Missing native helper argument \"x\"")
  expect_identical(aux_error("configuration", list(x = "Fuc", configuration = list("D"))),
                   "Invalid native helper argument \"configuration\": Not compatible with STRSXP: [type=list].")
})

test_that("configuration recycles its letters and skips NA", {
  v <- small_vocab(c("Fuc", "L-Fuc", "Gal", "D-Gal"))
  x <- c("Fuc", "Fuc", "Gal", "Gal")
  expect_identical(aux("configuration", list(x = x, configuration = c("D", "L")), v),
                   c("Fuc", "L-Fuc", "D-Gal", "Gal"))
  expect_identical(aux("configuration", list(x = x, configuration = c("L", NA)), v), c("L-Fuc", "Fuc", "Gal", "Gal"))
  expect_identical(aux("configuration", list(x = x), v), x)
  expect_identical(aux("configuration", list(x = x, configuration = character()), v), x)
  expect_identical(aux("configuration", list(x = c("FucNAc", NA), configuration = "L"), v), c("L-FucNAc", NA))
})

test_that("invert swaps D and L in either case, byte by byte", {
  x <- c("D-Man", "dHex", "Ldd", "Gal", "Xyz-1", "", NA)
  expect_identical(aux("invert", list(x = x)), c("L-Man", "lHex", "Dll", "Gad", "Xyz-1", "", NA))
})

occupied <- function(...) {
  pairs <- list(...)
  vapply(pairs, function(p) paste0(p[1], "\r", p[2]), "")
}

test_that("floating_parents narrows to parents with a free acceptor position", {
  run <- function(parents, implicit, linkage, occ = character(), context = "fragment") {
    aux("floating_parents", list(parents = parents, implicit = implicit, occupied = occ, context = context,
                                 linkage = linkage))
  }
  expect_identical(run(c(3L, 2L), c(2L, 3L), "b1-4", occupied(c(2, 4), c(3, 4))), integer())
  expect_identical(run(c(2L, 5L), integer(), "a1-3/6", occupied(c(2, 3), c(2, 6))), 5L)
  expect_identical(run(c(5L, 2L, 5L), 2L, "b1-4"), c(5L, 2L, 5L))
  expect_identical(run(c(2, 5), integer(), "b1-?", occupied(c(2, 4))), c(2L, 5L))
  expect_identical(aux_error("floating_parents",
                             list(parents = 2L, implicit = integer(), occupied = occupied(c(2, 4)),
                                  context = "Gal antenna", linkage = "b1-4")),
                   "No feasible parent remains for a Gal antenna after excluding occupied acceptor positions.")
})

test_that("an occupied entry that is not a residue number and a position fails, naming the entry", {
  args <- list(parents = c(2L, 5L), implicit = integer(), occupied = character(), context = "X", linkage = "a1-3")
  shape <- " is not a residue number and a position joined by one carriage return: "
  cases <- list(
    list(c("2\r4", "2\r3\r1"), paste0("entry 2", shape, "\"2\\r3\\r1\"")),
    list("53", paste0("entry 1", shape, "\"53\"")),
    list("x\r4", paste0("entry 1", shape, "\"x\\r4\"")),
    list("\r4", paste0("entry 1", shape, "\"\\r4\"")),
    list(" +2\r3", paste0("entry 1", shape, "\" +2\\r3\"")),
    list("5x\r3", paste0("entry 1", shape, "\"5x\\r3\"")),
    list(NA_character_, paste0("entry 1", shape, "\"NA\"")),
    list(c("2\r4", "2\r6", "99999999999\r4"), "entry 3 residue number out of range: \"99999999999\"")
  )
  for (c in cases) {
    args$occupied <- c[[1]]
    expect_identical(aux_error("floating_parents", args),
                     paste0("Invalid native helper argument \"occupied\": ", c[[2]]), info = c[[2]])
  }
  # The largest residue number that fits is read.
  args$occupied <- c("2147483647\r3", "5\r3")
  expect_identical(aux("floating_parents", args), 2L)
})

test_that("the normalisation helpers name a missing or ill-typed argument", {
  base <- list(parents = 2L, implicit = integer(), occupied = character(), context = "X", linkage = "b1-4",
               substituent = "3S")
  missing <- function(name) paste0("Missing native helper argument \"", name, "\"")
  invalid <- function(name) paste0("^Invalid native helper argument \"", name, "\": ")
  for (helper in c("floating_parents", "floating_sub")) {
    own <- if (helper == "floating_sub") "substituent" else "linkage"
    for (name in c("parents", "implicit", "occupied", "context", own)) {
      args <- base
      args[[name]] <- NULL
      expect_identical(aux_error(helper, args), missing(name), info = paste(helper, name))
      args[[name]] <- list(1, 2)
      expect_match(aux_error(helper, args), invalid(name), info = paste(helper, name))
    }
    for (name in c("parents", "implicit")) {
      args <- base
      args[[name]] <- c(2L, NA)
      expect_identical(aux_error(helper, args), paste0("Invalid native helper argument \"", name, "\": element 2 is NA"),
                       info = paste(helper, name))
    }
  }
})

test_that("floating_sub rewrites positions to the free ones", {
  run <- function(parents, implicit, substituent, occ = character()) {
    aux("floating_sub", list(parents = parents, implicit = implicit, occupied = occ, context = "sulfate",
                             substituent = substituent))
  }
  res <- function(s, p) list(substituent = s, parents = p)
  expect_identical(run(c(2L, 4L), integer(), "6/3S"), res("3/6S", c(2L, 4L)))
  expect_identical(run(c(2L, 4L), c(4L, 2L), "6/3S"), res("3/6S", integer()))
  expect_identical(run(c(2L, 4L), integer(), "3/6S", occupied(c(2, 3), c(4, 3))), res("6S", c(2L, 4L)))
  expect_identical(run(c(2L, 4L), integer(), "3S", occupied(c(2, 3))), res("3S", 4L))
  expect_identical(run(c(2L, 4L), c(2L, 4L), "?S", occupied(c(2, 3))), res("?S", integer()))
  ctx <- "sulfate on Gal"
  args <- list(parents = c(2L, 4L), implicit = integer(), occupied = occupied(c(2, 3)), context = ctx,
               substituent = "3/6S")
  expect_identical(aux_error("floating_sub", args),
                   paste0("Can't represent the feasible parent-position combinations for a ", ctx,
                          " after excluding occupied carbon positions."))
  args$occupied <- occupied(c(2, 3), c(4, 3))
  args$substituent <- "3S"
  expect_identical(aux_error("floating_sub", args),
                   paste0("No feasible parent remains for a ", ctx, " after excluding occupied carbon positions."))
})
