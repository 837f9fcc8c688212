#!/usr/bin/env bash
# Bootstraps, builds the release app and starts it; arguments go to the app.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/bootstrap
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/bin/kelo-app "$@"
