#!/bin/sh
# The word engine depends on nothing above it: every file under kivra/ includes
# only other engine files, the shared records (shared/lxdrecord.h: the game
# record and the word lister's query) and the C++ standard library; the
# records include only the shared geometry, and the geometry only the
# standard library.
#   tools/check-engine-includes.sh [source root]
# Prints each include that breaks the rule and fails when there is one.
set -eu

ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

STANDARD=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
 charconv chrono cinttypes climits clocale cmath compare complex concepts condition_variable
 coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
 cwctype deque exception execution filesystem format forward_list fstream functional future
 initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
 memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
 regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
 stdexcept stop_token streambuf string string_view system_error thread tuple type_traits
 typeindex typeinfo unordered_map unordered_set utility valarray variant vector version "

bad=0

# check FILE ALLOWED_QUOTED...: quoted includes must be one of ALLOWED_QUOTED
# ("kivra/*" stands for any file that exists under kivra/).
check() {
    file="$1"
    shift
    allowed="$*"
    line=0
    while IFS= read -r text || [ -n "$text" ]; do
        line=$((line + 1))
        case "$text" in
            *#*include*) ;;
            *) continue ;;
        esac
        inc=$(printf '%s\n' "$text" | sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p')
        [ -n "$inc" ] || continue
        name=$(printf '%s' "$inc" | cut -c2- | sed 's/.$//')
        ok=0
        case "$inc" in
            \<*)
                case "$STANDARD" in *" $name "*) ok=1 ;; esac
                ;;
            \"*)
                for a in $allowed; do
                    if [ "$a" = "kivra/*" ]; then
                        case "$name" in
                            kivra/*..*) ;;
                            kivra/*) [ -f "$ROOT/$name" ] && ok=1 ;;
                        esac
                    elif [ "$name" = "$a" ]; then
                        ok=1
                    fi
                done
                ;;
        esac
        if [ "$ok" -eq 0 ]; then
            echo "${file#"$ROOT"/}:$line: $inc is outside what the engine may include" >&2
            bad=1
        fi
    done < "$file"
}

found=0
for f in $(find "$ROOT/kivra" -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
    found=1
    check "$f" "kivra/*" "shared/lxdrecord.h"
done
if [ "$found" -eq 0 ]; then
    echo "no engine sources under $ROOT/kivra" >&2
    exit 1
fi
check "$ROOT/shared/lxdrecord.h" "rect.h"
check "$ROOT/shared/rect.h"

exit "$bad"
