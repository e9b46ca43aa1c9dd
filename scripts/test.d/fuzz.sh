# The championship loader under libFuzzer with both sanitizers, for a bounded
# time, seeded with valid championships.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh "${LIGAR_FUZZ_SECONDS:-60}"
