#!/bin/sh
# Runs a test program as the unprivileged user nobody when the tests run as root: permission bits do not stop
# root, so the cases about folders and files that cannot be written only show for another user. Exits 77
# (skipped) where that cannot be done or is not needed.
if [ "$(id -u)" -ne 0 ]; then
  echo "not running as root: the permission cases ran with the other tests"
  exit 77
fi
if ! command -v setpriv >/dev/null 2>&1; then
  echo "setpriv is missing"
  exit 77
fi
as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
if ! $as_nobody test -x "$1"; then
  echo "nobody cannot run $1 (a folder on its path is closed to other users)"
  exit 77
fi
# The test program makes its home in a temporary folder. Root's TMPDIR may be one that only root can write
# (a private one, say): then nobody gets a temporary folder of its own, below that TMPDIR where nobody can
# reach it, else below /tmp.
if $as_nobody sh -c 'folder=$(mktemp -d) && rmdir "$folder"' 2>/dev/null; then
  exec $as_nobody "$@"
fi
own=""
for base in "${TMPDIR:-/tmp}" /tmp; do
  own=$(mktemp -d -p "$base" ostrel-nobody-XXXXXX 2>/dev/null) || continue
  chown 65534:65534 "$own" && $as_nobody test -w "$own" -a -x "$own" && break
  rm -rf "$own"
  own=""
done
if [ -z "$own" ]; then
  echo "nobody can write no temporary folder: neither TMPDIR (${TMPDIR:-unset}) nor /tmp lets other users in"
  exit 77
fi
TMPDIR="$own" $as_nobody "$@"
status=$?
rm -rf "$own"
exit "$status"
