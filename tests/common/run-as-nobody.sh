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
exec $as_nobody "$@"
