#!/bin/sh
# Runs a test program in a real window: on a display of its own (Xvfb, on a free display number that Xvfb picks
# itself, so tests in parallel never share one) with Qt's xcb platform. Exits 77 (skipped) where Xvfb is
# missing, and fails where it does not start.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is missing (Debian package xvfb)"
  exit 77
fi
folder=$(mktemp -d) || exit 1
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
# Xvfb writes the display number once it accepts clients; the read waits for it, or for the end of a server
# that failed to start.
read -r display <"$folder/display"
if [ -z "$display" ]; then
  echo "Xvfb did not start:"
  cat "$folder/log"
  kill "$server" 2>/dev/null
  rm -rf "$folder"
  exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$folder"
exit "$status"
