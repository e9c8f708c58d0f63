#!/usr/bin/env bash
# fuzz.sh RUNS: feeds RUNS inputs to every built fuzzer, side by side. Logs and failing inputs stay in build/fuzz/runs/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fuzz_one() {
    local runs=$1 program=$2 name work options=()
    name=$(basename "$program" _fuzzer)
    work=build/fuzz/runs/$name
    mkdir -p "$work/corpus"
    [[ ! -f fuzz/$name.dict ]] || options+=("-dict=fuzz/$name.dict")
    [[ ! -f fuzz/$name.seconds ]] || options+=("-max_total_time=$(<"fuzz/$name.seconds")")
    options+=("$work/corpus")
    [[ ! -d fuzz/seeds/$name ]] || options+=("fuzz/seeds/$name")

    if "$program" "-runs=$runs" -max_len=2048 -timeout=20 "-artifact_prefix=$work/" "${options[@]}" &>"$work/log"; then
        echo "$name: $(grep '^Done' "$work/log")"
    else
        tail -n 40 "$work/log"
        echo "$name: FAILED, see $work/log"
        return 1
    fi
}
export -f fuzz_one

printf '%s\0' build/fuzz/bin/*_fuzzer | xargs -0 -P "$(nproc)" -n 1 bash -c 'fuzz_one "$@"' - "$1"
