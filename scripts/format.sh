#!/usr/bin/env bash
# The C and C++ sources as .clang-format lays them out, by the clang-format
# that scripts/deps.sh installs. Without arguments it formats them in place;
# with --check it changes nothing and fails, naming the files, when one of
# them is not laid out so (the test command runs it that way).
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
mapfile -d '' files < <(find src tests tools bench fuzz -path '*/node_modules' -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" != "--check" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! out=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
    echo "Not laid out as .clang-format says (bash scripts/format.sh lays them out):"
    printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' | sort -u
    exit 1
fi
