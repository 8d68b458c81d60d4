#!/usr/bin/env bash
# Installs what is needed, builds the application and opens the Ostrel window.
# The app preset builds the program alone, so it needs neither the tests' tools nor the shared folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset app
cmake --build --preset app --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec ./build/app/src/ostrel "$@"
