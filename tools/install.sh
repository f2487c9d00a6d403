#!/usr/bin/env bash
# Builds and installs the package into the project-local library .lib,
# compiling with -Wall -Wextra and failing on any warning from our own code.
#
# The build is incremental: objects stay in src/ between runs and only what
# changed is compiled again. The compiler writes a dependency file beside each
# object, so a changed header rebuilds every object that includes it; a change
# of src/Makevars rebuilds everything, and so does a change of the compiler
# flags or of R. A build with a warning from our code drops all objects, so
# the warning cannot hide behind an object that is up to date on the next run.
#
#   bash tools/install.sh           incremental build
#   bash tools/install.sh --clean   build from scratch (or MOTREL_CLEAN=1)
set -euo pipefail
cd "$(dirname "$0")/.."

clean="${MOTREL_CLEAN:-0}"
for arg in "$@"; do
  case "$arg" in
    --clean) clean=1 ;;
    *) echo "usage: tools/install.sh [--clean]" >&2; exit 2 ;;
  esac
done

drop_objects() {
  find src \( -name '*.o' -o -name '*.d' -o -name '*.so' \) -delete
  rm -f src/.build-flags
}

# src/Makevars lists every object by hand (portable make has no wildcard).
listed=$(sed -n '/^OBJECTS *=/,/[^\\]$/p' src/Makevars | tr -d '\\' | tr ' ' '\n' | grep '\.o$' | sed 's/\.o$/.cpp/' | sort)
present=$(cd src && find . -name '*.cpp' | sed 's|^\./||' | sort)
if [ "$listed" != "$present" ]; then
  echo "src/Makevars OBJECTS does not match the source files under src/:" >&2
  diff <(echo "$listed") <(echo "$present") | sed -n 's/^< /  listed but missing: /p; s/^> /  not listed: /p' >&2
  exit 1
fi

flags='-O2 -Wall -Wextra'
stamp="$flags $(R --version | head -n 1) $(R CMD config CXX17)"
if [ "$clean" = 1 ] || [ ! -f src/.build-flags ] || [ "$(cat src/.build-flags)" != "$stamp" ]; then
  drop_objects
fi

mkdir -p .lib
makevars=$(mktemp)
log=$(mktemp)
trap 'rm -f "$makevars" "$log"' EXIT
# Read by make after src/Makevars, so OBJECTS is known here. -MMD -MP write
# core/x.d beside core/x.o; GNU make's -include is fine in this private file.
cat > "$makevars" <<EOF
CXX17FLAGS = $flags -MMD -MP
\$(OBJECTS): Makevars
-include \$(OBJECTS:.o=.d)
EOF

status=0
MAKEFLAGS="-j$(nproc 2>/dev/null || echo 2)" R_MAKEVARS_USER="$makevars" \
  R CMD INSTALL --no-multiarch -l .lib . > "$log" 2>&1 || status=$?
[ "$status" -eq 0 ] || cat "$log"
# A file that compiled with a warning has an up-to-date object, so the next
# run would not show the warning again: drop every object to see it again.
if grep -E '^(core|readers|convert|r)/[^ ]*: .*warning:|^[a-z_]+\.(cpp|hpp):[0-9]+:[0-9]+: warning:' "$log"; then
  echo "Compiler warnings in our own code" >&2
  drop_objects
  exit 1
fi
[ "$status" -eq 0 ] || exit 1
echo "$stamp" > src/.build-flags
echo "motrel installed into .lib"
