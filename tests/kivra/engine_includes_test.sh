#!/bin/sh
# The include check of the engine refuses each way out of kivra/ and passes a
# tree that keeps to it: a small tree per case in a temporary folder.
set -u
CHECK="$1"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0

# expect RESULT INCLUDE-LINE: a kivra/ source holding the line passes (0) or fails (1).
expect() {
    want="$1"
    line="$2"
    rm -rf "$TMP/tree"
    mkdir -p "$TMP/tree/kivra" "$TMP/tree/shared" "$TMP/tree/core"
    printf '#pragma once\n#include <cstdint>\n' > "$TMP/tree/kivra/dawg.h"
    printf '#include "rect.h"\n' > "$TMP/tree/shared/lxdrecord.h"
    printf '#include <cstdint>\n' > "$TMP/tree/shared/rect.h"
    printf '#pragma once\n' > "$TMP/tree/core/coreswap.h"
    printf '#include "kivra/dawg.h"\n%s\nint x;\n' "$line" > "$TMP/tree/kivra/glue.cpp"
    if sh "$CHECK" "$TMP/tree" 2>/dev/null; then got=0; else got=1; fi
    if [ "$got" != "$want" ]; then
        echo "expected $want, got $got for: $line" >&2
        failures=$((failures + 1))
    fi
}

expect 0 '#include <cstring>'
expect 0 '#include "shared/lxdrecord.h"'
expect 0 '  #  include "kivra/dawg.h"'
expect 1 '#include "core/coreswap.h"'
expect 1 '#include "lxdsrc/public.h"'
expect 1 '#include "kivra/../core/coreswap.h"'
expect 1 '#include "kivra/missing.h"'
expect 1 '#include "shared/rect.h"'
expect 1 '#include <SDL2/SDL.h>'
expect 1 '#include <unistd.h>'
expect 1 '#include "coreswap.h"'

# The record itself may include only the geometry.
expect 0 ''
printf '#include "../core/coreswap.h"\n' >> "$TMP/tree/shared/lxdrecord.h"
if sh "$CHECK" "$TMP/tree" 2>/dev/null; then
    echo "the record's own includes were not checked" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
