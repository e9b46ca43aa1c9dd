# Installs the Debian packages a task needs, only those that are missing.
# Sourced by the other scripts: ligar_deps GROUP...
# Groups: build (compile and run the program), package (its Debian package),
# test (the whole test suite), windows (the Windows cross-build, its tests
# under Wine and its installer), web (the browser build and its tests in
# headless Chromium).

ligar_packages_build="cmake ninja-build g++ pkg-config zlib1g-dev libpng-dev libsdl2-dev libcups2-dev \
console-setup-linux hershey-fonts-data fonts-dejavu-core libstb-dev libcairo2-dev libpango1.0-dev"
ligar_packages_package="dpkg-dev file"
ligar_packages_test="googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xdotool x11-utils \
imagemagick cups printer-driver-cups-pdf poppler-utils man-db chromium python3 python3-jsonschema \
libxtst-dev libxdamage-dev time clang-format-14 lld \
lintian desktop-file-utils appstream dpkg-dev file"
ligar_packages_windows="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis \
googletest libstb-dev zip unzip cups ghostscript"

ligar_packages_web="emscripten node-acorn nodejs chromium libstb-dev"
# The browser tests' client comes from the npm registry; Debian's npm only
# where the node installed has none of its own.
ligar_packages_npm="npm"

ligar_deps() {
    local wanted="" missing="" p group var
    for group in "$@"; do
        var="ligar_packages_$group"
        wanted="$wanted ${!var}"
    done
    for p in $wanted; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
