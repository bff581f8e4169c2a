#!/usr/bin/env bash
# Speed of the real program from what it plays: key press and Play click to sound, start to
# window and to sound, and resident memory after 100 answers. Runs the program under a private
# Xvfb display and PulseAudio server, as the end-to-end tests do.
#   bench/e2e_speed.sh [BUILD_DIR] [--presses N] [--starts N] [--answers N]
# BUILD_DIR defaults to build/; the program and the test tools are built there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build=$(cd "$1" && pwd)
    shift
fi
[ -f "$build/CMakeCache.txt" ] || { echo "e2e_speed: $build is no configured build directory" >&2; exit 1; }
cmake --build "$build" --target sonabrix sonabrix_e2e_x11 sonabrix_e2e_audio --parallel "$(nproc)" >/dev/null

export SONABRIX_E2E_PROGRAM=$build/sonabrix
export SONABRIX_E2E_X11=$build/tests/e2e/sonabrix_e2e_x11
export SONABRIX_E2E_AUDIO=$build/tests/e2e/sonabrix_e2e_audio
export SONABRIX_E2E_SHOTS=$build/e2e-screenshots
export PYTHONDONTWRITEBYTECODE=1
exec /usr/bin/python3 -B "$root/bench/e2e_speed.py" "$@"
