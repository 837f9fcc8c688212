#!/usr/bin/env bash
# Bootstraps, builds and runs every test; then again under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/bootstrap

# No test may need a sound device or a user's session bus.
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

for preset in release asan; do
  echo "== $preset: configure, build, test"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
