#!/usr/bin/env bash
# Sets up a Debian machine, builds Korvalen and then starts it ("run"), runs every test ("test")
# or runs the fuzz targets for a while ("fuzz").
set -euo pipefail
cd "$(dirname "$0")"

# The build: compiler, CMake and Ninja, Qt 6 and its tools, QScintilla, ALSA and OpenGL headers.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          libqscintilla2-qt6-dev libasound2-dev libgl-dev)
# What the program uses as it runs: Qt's own dialogs and buttons in Spanish, the .krv file
# type's registration (update-mime-database, update-desktop-database), the help manual and the
# About box's links opened in the desktop's browser (xdg-open), the switch to 800x600 (xrandr).
packages+=(qt6-translations-l10n shared-mime-info desktop-file-utils xdg-utils x11-xserver-utils)
# The faces the windows are laid out for: DejaVu Sans and Sans Mono; DejaVu Sans Condensed for
# the group titles wider than their group; Nimbus Sans Narrow for the memory grid's titles and
# the arithmetic unit, and Nimbus Mono PS in place of Courier New.
packages+=(fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35)
# The tests: an X server of their own and a driver for it, to end the program while it runs, a
# window manager that frames the windows on it, as a student's desktop does, to place them under,
# and the X library through which they read what the window manager keeps of the windows.
packages+=(xvfb xdotool openbox libxcb1-dev)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)"
}

case "${1:-}" in
    run)
        install_missing "${packages[@]}"
        build
        shift
        exec build/bin/korvalen "$@"
        ;;
    test)
        install_missing "${packages[@]}"
        build
        ctest --test-dir build --output-on-failure -j"$(nproc)"
        ;;
    fuzz)
        # clang and its libFuzzer runtime, which is not pulled in without recommended packages.
        install_missing "${packages[@]}" clang libclang-rt-14-dev
        shift
        exec tests/fuzz/smoke.sh "$@"
        ;;
    *)
        echo "usage: $0 run [program.krv] | test | fuzz [seconds] [target...]" >&2
        exit 2
        ;;
esac
