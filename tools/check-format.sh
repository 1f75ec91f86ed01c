#!/bin/sh
# Checks the C++ sources against .clang-format with clang-format 14, the
# version the tree is formatted with, changing nothing.
#   tools/check-format.sh            every source of the tree
#   tools/check-format.sh FILE...    only these
# Prints each file that clang-format would change and fails when there is one.
set -eu

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FORMAT="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$FORMAT" >/dev/null 2>&1; then
    echo "check-format: $FORMAT is not installed (Debian package clang-format-14)" >&2
    exit 2
fi
case "$("$FORMAT" --version)" in
    *" 14."*) ;;
    *) echo "check-format: $FORMAT is not clang-format 14" >&2; exit 2 ;;
esac

cd "$ROOT"
if [ "$#" -eq 0 ]; then
    set -- $(find kivra core lxdsrc platform shared tools tests bench \
                 -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

bad=0
for f in "$@"; do
    if ! "$FORMAT" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "$f"
        bad=1
    fi
done
if [ "$bad" -ne 0 ]; then
    echo "check-format: the files above differ from .clang-format;" \
         "$FORMAT -i FILE formats one" >&2
fi
exit "$bad"
