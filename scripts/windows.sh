#!/usr/bin/env bash
# Installs what is missing and cross-builds the Windows programs into
# build-windows/ (bin/*.exe, statically linked: nothing but Windows' own DLLs
# is needed beside them), with the tests, which run under Wine
# (scripts/test.d/windows.sh). The generators of the build run here, so they
# are built first for this machine, in build-windows/strumenti.
#   bash scripts/windows.sh [ninja's arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/deps.sh
ligar_deps build windows

out=${LIGAR_BUILD_WINDOWS:-build-windows}
case $out in /*) ;; *) out=$PWD/$out ;; esac
cmake -S . -B "$out/strumenti" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIGAR_TOOLS_ONLY=ON -DLIGAR_TESTS=OFF >/dev/null
ninja -C "$out/strumenti" ligar_fontgen ligar_incorpora >/dev/null

# Wine's own folder for this build, made once, with no network and nothing
# said of what it does.
. scripts/wine.sh
ligar_wine_prefix "$out"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DLIGAR_STRUMENTI="$out/strumenti/bin" >/dev/null
ninja -C "$out" "$@"

# What a Windows user downloads: the zip and the installer.
bash scripts/windows-pacchetto.sh "$out"
