#!/usr/bin/env bash
# Runs every test: the C++ units under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the R tests against the installed package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-asan -DMOTREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/motrel_tests

bash tools/install.sh
export MOTREL_REALWORLD="${MOTREL_REALWORLD:-$root/../shared/realworld}"
R_LIBS="$root/.lib" Rscript -e 'res <- testthat::test_dir("tests/testthat", package = "motrel", load_package = "installed", stop_on_failure = TRUE)'
echo "All tests passed."
