#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Quiet and quick when everything is there already.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
    qtbase5-dev qtmultimedia5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
    qtkeychain-qt5-dev qttranslations5-l10n
    libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev libavdevice-dev
    libssl-dev libqrencode-dev libhttp-parser-dev libtinyxml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-font-awesome fonts-wqy-microhei
    xvfb xauth iproute2 locales
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
