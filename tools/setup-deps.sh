#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Quiet and quick when everything is there already.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
    qtbase5-dev qtbase5-private-dev qtmultimedia5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
    qtkeychain-qt5-dev qttranslations5-l10n
    libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev libavdevice-dev
    libssl-dev libqrencode-dev libhttp-parser-dev libtinyxml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    zbar-tools # QR code pictures decoded back in tests
    libarchive-dev zlib1g-dev libarchive-tools python3
    fonts-font-awesome fonts-wqy-microhei
    xvfb xauth iproute2 iputils-ping locales
    # media tests: fixtures, the RTSP test peer (GStreamer's RTSP server), audio devices, GL widgets
    ffmpeg gstreamer1.0-rtsp gir1.2-gst-rtsp-server-1.0 python3-gi gstreamer1.0-tools
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad
    pulseaudio libqt5multimedia5-plugins fonts-liberation libgl1-mesa-dri libgl-dev
)
# FFmpeg's QSV header includes these; they exist for amd64 only.
if [ "$(dpkg --print-architecture)" = amd64 ]; then PACKAGES+=(libmfx-dev); fi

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
