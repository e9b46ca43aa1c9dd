# Wine for the Windows build's tests and generators, sourced by the scripts
# that run them: ligar_wine_prefix BUILD_DIR makes BUILD_DIR/wine once and
# exports what every Wine started after it needs.
ligar_wine_prefix() {
    export WINEPREFIX="$PWD/$1/wine"
    export WINEDEBUG=-all
    # No desktop integration, no Mono or Gecko download, no dialogs.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEARCH=win64
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || true
        wineserver -w
    fi
}
