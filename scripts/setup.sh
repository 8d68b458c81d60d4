#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Ostrel needs.
# Idempotent: packages already present are left alone. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins qt6-svg-dev
  qt6-multimedia-dev qt6-positioning-dev libqt6positioning6-plugins geoclue-2.0 qt6-lottie-dev
  qt6-httpserver-dev qt6-websockets-dev qt6-shadertools-dev qt6-image-formats-plugins
  libqt6sql6-sqlite libgl-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qttest qml6-module-qtmultimedia
  qml6-module-qtpositioning qml6-module-qt-labs-lottieqt qml6-module-qtcore
  libzxing-dev libtesseract-dev libleptonica-dev
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-ita
  tesseract-ocr-spa tesseract-ocr-por tesseract-ocr-nld tesseract-ocr-ara tesseract-ocr-slv
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: apt-get not found; Ostrel is built on Debian 12. Install these packages by other means: ${missing[*]}" >&2
  exit 1
fi

# Root installs directly; anyone else goes through sudo, which must then exist.
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: not running as root and sudo is not installed; run this script as root. Missing: ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi

# sudo drops the caller's environment, so the non-interactive front end is passed on the command line.
# Another package manager (unattended upgrades, a second build) may hold apt's locks for a while: wait for
# the dpkg lock, and retry a run that still failed, rather than fail the build at once.
apt_get() {
  local attempt
  for attempt in 1 2 3; do
    if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; then
      return 0
    fi
    [ "$attempt" -lt 3 ] && { echo "setup: apt-get $1 failed (attempt $attempt); retrying in 15 s" >&2; sleep 15; }
  done
  return 1
}

echo "setup: installing ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
