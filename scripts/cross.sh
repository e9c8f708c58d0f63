#!/usr/bin/env bash
# Checks that battles go alike, bit for bit, on x86-64 (optimised and sanitized) and on ARM64 under qemu.
# `./run cross` builds the three runners around it.
#
#   cross.sh fetch     unpacks the ARM64 libraries below build/, without touching the system
#   cross.sh compare   plays the same battles with each runner
set -euo pipefail

build=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build
libraries=$build/arm64-libraries
packages=(libcli11-dev libfmt-dev libfmt9 liblz4-dev liblz4-1 libsleef-dev libsleef3 libssl-dev libssl3 libutfcpp-dev)
scenes=(1 2 3 4 5)
battles=3

fetch() {
    local package
    [[ $(cat "$libraries/packages" 2>/dev/null) != "${packages[*]}" ]] || return 0

    echo "Fetching the ARM64 libraries"
    rm -rf "$libraries"
    mkdir -p "$libraries"/apt/{lists,cache/archives}/partial
    touch "$libraries/apt/status"
    local apt=(apt-get -qq -o APT::Architecture=arm64 -o APT::Architectures=arm64 -o APT::Sandbox::User="$(id -un)"
        -o Dir::State::lists="$libraries/apt/lists" -o Dir::State::status="$libraries/apt/status"
        -o Dir::Cache="$libraries/apt/cache")
    "${apt[@]}" update
    (cd "$libraries/apt" && "${apt[@]}" download "${packages[@]}")
    for package in "$libraries"/apt/*.deb; do
        dpkg -x "$package" "$libraries/root"
    done
    rm -rf "$libraries/apt"
    echo "${packages[*]}" >"$libraries/packages"
}

# play PRESET [EMULATOR...]
play() {
    local preset=$1 scene
    shift
    local runner=("$@" "$build/$preset/bin/hexfront-sim" --tables "$build/release/tables/battle.cfg" --battles $battles)
    for scene in "${scenes[@]}"; do
        "${runner[@]}" --scene "$scene" --seed 1
        "${runner[@]}" --scene "$scene" --seed 1001 --hostile
    done >"$build/$preset/battles.txt"
}

compare() {
    local job jobs=() status=0
    play release & jobs+=($!)
    play sanitize & jobs+=($!)
    play arm64 qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH="$libraries/root/usr/lib/aarch64-linux-gnu" &
    jobs+=($!)
    for job in "${jobs[@]}"; do
        wait "$job" || status=1
    done
    ((status == 0)) || exit $status

    diff -u "$build"/{release,sanitize}/battles.txt
    diff -u "$build"/{release,arm64}/battles.txt
    echo "$(wc -l <"$build/release/battles.txt") battles went alike on x86-64, under sanitizers and on ARM64"
}

case ${1:-} in
    fetch | compare) "$1" ;;
    *) echo "usage: $0 fetch|compare" >&2 && exit 2 ;;
esac
