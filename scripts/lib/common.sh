# Shared set-up for scripts/run and scripts/test: Debian packages, configure and build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Everything the program, its tests and its benchmarks need, from Debian 12's packages.
SONABRIX_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libfluidsynth-dev libpulse-dev libsystemd-dev fluid-soundfont-gm
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils libx11-dev libxtst-dev pulseaudio pulseaudio-utils dbus-daemon python3
)
# What scripts/fuzz needs besides: clang with its libFuzzer and sanitizer runtimes.
# shellcheck disable=SC2034 # used by scripts/fuzz
SONABRIX_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What scripts/tidy needs besides the fuzz packages.
# shellcheck disable=SC2034 # used by scripts/tidy
SONABRIX_TIDY_PACKAGES=(clang-tidy)

die() {
    echo "sonabrix: $*" >&2
    exit 1
}

# ensure_packages [more packages...]: the program's packages and any named, installed when missing.
ensure_packages() {
    local missing=()
    local package
    for package in "${SONABRIX_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "sonabrix: installing missing Debian packages: ${missing[*]}"
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo apt-get)
        else
            die "these packages are missing: ${missing[*]}. Install them as root (apt-get install ${missing[*]}) or install sudo, then run this again."
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${apt[@]}" update -qq || die "apt-get update failed; check the network and the apt sources, then run this again."
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" ||
        die "could not install: ${missing[*]}. Install them with apt-get, then run this again."
}

# configure_and_build BUILD_DIR [extra cmake arguments...]
# Builds every target, or only those named in SONABRIX_TARGETS (space-separated).
configure_and_build() {
    local dir=$1
    shift
    local targets=()
    if [ -n "${SONABRIX_TARGETS:-}" ]; then
        read -r -a targets <<<"$SONABRIX_TARGETS"
        targets=(--target "${targets[@]}")
    fi
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null || die "cmake could not configure $dir"
    cmake --build "$dir" "${targets[@]}" --parallel "$(nproc)" || die "the build in $dir failed"
}
