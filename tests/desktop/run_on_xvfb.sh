#!/usr/bin/env bash
# run_on_xvfb.sh PROGRAM [ARGS]: runs PROGRAM on its own Xvfb (no window manager) with the xcb
# platform and returns its status.
set -u
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb "$@"
