#!/usr/bin/env bash
# Installs what is needed, builds the application and opens the Ostrel window.
# The app preset builds the program alone, so it needs none of the tests' tools.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window needs a display. Without one Qt would abort only after minutes of building, so say so first.
# The commands that print and quit (--version, --help, --self-test) draw offscreen and need none.
needs_display=1
for arg in "$@"; do
  case "$arg" in
    --self-test | --help | --help-all | -h | -\? | --version | -v) needs_display=0 ;;
  esac
done
if [ "$needs_display" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MESSAGE'
run.sh: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set), so nothing
was built. Run it from a desktop session or over `ssh -X`. A virtual display that nobody sees works too
(`bash scripts/setup.sh` installs it): xvfb-run -a bash scripts/run.sh
MESSAGE
  exit 1
fi

bash scripts/setup.sh
cmake --preset app
cmake --build --preset app --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
exec ./build/app/src/ostrel "$@"
