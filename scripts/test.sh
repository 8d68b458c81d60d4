#!/usr/bin/env bash
# Installs what is needed, then for each preset builds every target and runs every test: first the CI preset
# (warnings are errors), then, once its tests pass, the sanitizer build (address and undefined behaviour).
# Usage: scripts/test.sh [preset...]   (default: ci asan)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(ci asan)
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
build_jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
test_jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
for preset in "${presets[@]}"; do
  started=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$build_jobs"
  built=$SECONDS
  ctest --preset "$preset" --parallel "$test_jobs"
  echo "test.sh: $preset built in $((built - started)) s, its tests ran in $((SECONDS - built)) s"
done
