#!/usr/bin/env bash
# The sound path of Sonabrix beside KDE Minuet 22.12, measured in one run by one harness: Play to
# the first audible sample, notes lost to underruns (quiet, busy, under a build), idle CPU, and
# Sonabrix's start. Both programs run under a private Xvfb display and PulseAudio server, as the
# end-to-end tests do; see bench/sound_path.py for what each figure means.
#   bench/sound_path.sh [BUILD_DIR] [--only sonabrix|minuet] [--notes N] [--conditions quiet,busy,build]
#                       [--answers N] [--reference-notes N] [--starts N] [--busy N] [...]
# BUILD_DIR defaults to build/ (configured if need be); the program and the test tools are built
# there first. The tables go to standard output, the progress to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/lib/common.sh
source "$root/scripts/lib/common.sh"

# Only this benchmark needs these: Minuet and what it needs to show its window, its session bus.
SOUND_PATH_PACKAGES=(
    minuet qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
    qml-module-qtquick-window2 libqt5svg5 dbus-daemon
)
ensure_packages "${SONABRIX_PACKAGES[@]}" "${SOUND_PATH_PACKAGES[@]}"

build=$root/build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    mkdir -p "$1"
    build=$(cd "$1" && pwd)
    shift
fi
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null || die "cmake could not configure $build"
cmake --build "$build" --target sonabrix sonabrix_e2e_x11 sonabrix_e2e_audio --parallel "$(nproc)" >/dev/null ||
    die "the build in $build failed"

export SONABRIX_E2E_PROGRAM=$build/sonabrix
export SONABRIX_E2E_X11=$build/tests/e2e/sonabrix_e2e_x11
export SONABRIX_E2E_AUDIO=$build/tests/e2e/sonabrix_e2e_audio
export SONABRIX_E2E_SHOTS=$build/e2e-screenshots
export PYTHONDONTWRITEBYTECODE=1
exec /usr/bin/python3 -B "$root/bench/sound_path.py" --source "$root" "$@"
