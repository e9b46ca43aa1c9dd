# The readers of outside files under libFuzzer with both sanitizers, for a
# bounded time in all (120 s unless LIGAR_FUZZ_SECONDS says otherwise),
# seeded with valid championships, archives and the help file.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh "${LIGAR_FUZZ_SECONDS:-120}"
