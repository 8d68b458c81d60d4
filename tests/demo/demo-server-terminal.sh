#!/usr/bin/env bash
# ostrel_demo_server as a user starts it from a terminal: no display, and a folder whose path holds a space and a
# quote. It must come up, serve a recorded answer, and print commands that the shell reads back whole, each naming
# camera pictures that exist and the run script of this checkout.
set -uo pipefail
server="$1"
source_dir="$2"
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- what the server printed:"
  cat "$work/out"
  exit 1
}

folder="$work/demo folder's pictures"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$server" "$folder" >"$work/out" 2>&1 &
pid=$!
# Generous: the sanitizer build on a loaded machine takes seconds to paint the pictures.
for _ in $(seq 900); do
  grep -q 'Stop with Ctrl+C.' "$work/out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'Stop with Ctrl+C.' "$work/out" || fail "the server did not come up without a display"

# A command runs over two lines joined by a backslash at the end of the first.
mapfile -t commands < <(awk '/\\$/ { sub(/\\$/, ""); held = held $0; next } held != "" { print held $0; held = "" }' \
  "$work/out")
[ "${#commands[@]}" -eq 2 ] || fail "expected two commands to paste, found ${#commands[@]}"

expected_sources=("$folder/known-product.png" "$folder/unknown-product")
base_url=
for i in 0 1; do
  eval "words=(${commands[$i]})" || fail "the shell cannot read command $((i + 1))"
  [ "${#words[@]}" -eq 5 ] || fail "command $((i + 1)) splits into ${#words[@]} words, not 5"
  [[ "${words[0]}" == OSTREL_OFF_API_BASE_URL=http://127.0.0.1:* ]] || fail "command $((i + 1)) lacks the server"
  base_url="${words[0]#OSTREL_OFF_API_BASE_URL=}"
  [ "${words[1]}" = OSTREL_REACHABILITY_HOST=127.0.0.1 ] || fail "command $((i + 1)) lacks the reachability host"
  source="${words[2]#OSTREL_CAMERA_SOURCE=}"
  [ "$source" = "${expected_sources[$i]}" ] || fail "command $((i + 1)) names the camera source '$source'"
  [ -e "$source" ] || fail "the camera source '$source' does not exist"
  [ "${words[3]} ${words[4]}" = "bash $source_dir/scripts/run.sh" ] || fail "command $((i + 1)) runs '${words[4]}'"
done
[ -s "$folder/known-product.png" ] || fail "no picture of the known product"
for picture in 1-barcode.png 2-ingredients.png; do
  [ -s "$folder/unknown-product/$picture" ] || fail "no $picture of the unknown product"
done

# The recorded answers it serves come from the checkout itself.
port="${base_url##*:}"
# The server keeps the connection open, so read the headers and then exactly the announced body.
answer=$(timeout 20 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
  printf "GET /api/v0/product/3123340003023.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" >&3
  length=0
  while IFS= read -r line <&3; do
    line=${line%$'"'"'\r'"'"'}
    printf "%s\n" "$line"
    [ -z "$line" ] && break
    case "${line,,}" in content-length:*) length=${line#*:} ;; esac
  done
  head -c $((length)) <&3' _ "$port")
[[ "$answer" == "HTTP/1.1 200"* && "$answer" == *'"code": "3123340003023"'* ]] \
  || fail "the recorded answer was not served: ${answer:0:200}"
echo "demo server: came up without a display; both commands read back whole"
