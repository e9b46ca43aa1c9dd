# The Windows program in its real window under Wine and Xvfb, driven key by
# key and click by click beside the Linux build's headless host: the same
# pictures, the same saved files, F12, the window's size kept, the session's
# end. After the Windows build and its suite (scripts/test.d/windows.sh),
# which it makes itself when run alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LIGAR_BUILD:-build}
bash scripts/windows.sh bin/ligar.exe
bash tests/windows/finestra.sh build-windows/bin/ligar.exe "$build/bin/ligar-headless" "$build/bin/ligar-finestra"
