#!/usr/bin/env bash
# Bootstraps, builds the release app and starts it; arguments go to the app.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

scripts/bootstrap
cmake --preset release >/dev/null
# Only the app: the tests and benchmarks are test.sh's business.
cmake --build --preset release -j "$(nproc)" --target kelo-app
exec build/bin/kelo-app "$@"
