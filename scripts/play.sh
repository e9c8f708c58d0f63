#!/usr/bin/env bash
# usage: play.sh BIN [client options]
# Runs the game from the folder of programs BIN, with a local server if it needs one, and stops what it has started.
set -euo pipefail

bin=$1
shift
port=19801
server_data=${XDG_DATA_HOME:-$HOME/.local/share}/hexfront-server

is_listening() {
    (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

needs_server() {
    local option
    for option in "$@"; do
        case $option in
            -h | --help | --server | --server=*) return 1 ;;
        esac
    done
    ! is_listening
}

start_server() {
    mkdir -p "$server_data"
    # It listens on this machine only, so it may believe the stand-in for the platform's login.
    "$bin/hexfront-server" --data "$server_data" --port "$port" --allow-sdk-login >"$server_data/server.log" &
    until is_listening; do
        # A server that fails has said why.
        kill -0 $! 2>/dev/null || exit 1
        sleep 0.05
    done
}

stop_children() {
    local child
    for child in $(jobs -p); do
        kill "$child" 2>/dev/null || true
    done
    wait
}

trap stop_children EXIT
if needs_server "$@"; then
    start_server
fi
# In the background, so that a signal to this script ends the wait.
"$bin/hexfront" "$@" &
wait $!
