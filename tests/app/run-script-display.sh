#!/usr/bin/env bash
# scripts/run.sh must refuse at once, before installing or building anything, when there is no display for the
# window, and go on whenever there is one or the command draws none. It runs here as a copy whose setup step
# only reports that it was reached, so the check never installs or builds.
set -uo pipefail
source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/run.sh" "$work/scripts/run.sh"
printf '#!/usr/bin/env bash\necho "setup reached"\nexit 3\n' > "$work/scripts/setup.sh"

failures=0
# expect: "refused" (exit 1, says why, setup not reached) or "goes on" (setup reached)
check() {
  local expect="$1" what="$2"
  shift 2
  local output rc
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
  rc=$?
  if [ "$expect" = refused ]; then
    if [ "$rc" -ne 1 ] || [[ "$output" != *"no display"* ]] || [[ "$output" == *"setup reached"* ]]; then
      echo "FAIL ($what): expected a refusal before setup, got exit $rc: $output"
      failures=$((failures + 1))
    fi
  elif [[ "$output" != *"setup reached"* ]]; then
    echo "FAIL ($what): expected setup to be reached, got exit $rc: $output"
    failures=$((failures + 1))
  fi
}

run=(bash "$work/scripts/run.sh")
check refused "no display" "${run[@]}"
check refused "no display, window options" "${run[@]}" --renderer software
check refused "empty DISPLAY" env DISPLAY= "${run[@]}"
check "goes on" "X display" env DISPLAY=:7 "${run[@]}"
check "goes on" "Wayland display" env WAYLAND_DISPLAY=wayland-0 "${run[@]}"
check "goes on" "platform chosen" env QT_QPA_PLATFORM=offscreen "${run[@]}"
for option in --version -v --help -h --help-all --self-test; do
  check "goes on" "$option needs no display" "${run[@]}" "$option"
done

[ "$failures" -eq 0 ] && echo "run.sh display check: all cases hold"
exit $((failures > 0))
