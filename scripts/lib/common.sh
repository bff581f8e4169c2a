# Shared set-up for scripts/run and scripts/test: Debian packages, configure and build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Everything the program, its tests and its benchmarks need, from Debian 12's packages.
SONABRIX_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libfluidsynth-dev fluid-soundfont-gm
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils libx11-dev libxtst-dev pulseaudio pulseaudio-utils python3
)

die() {
    echo "sonabrix: $*" >&2
    exit 1
}

# ensure_packages [PACKAGE...]: installs those of the packages (SONABRIX_PACKAGES by default)
# that are missing.
ensure_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${SONABRIX_PACKAGES[@]}")
    local missing=()
    local package
    for package in "${wanted[@]}"; do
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
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null || die "cmake could not configure $dir"
    cmake --build "$dir" --parallel "$(nproc)" || die "the build in $dir failed"
}
