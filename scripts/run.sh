#!/usr/bin/env bash
# Installs what is needed, builds the application and opens the Ostrel window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target ostrel --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec ./build/release/src/ostrel "$@"
