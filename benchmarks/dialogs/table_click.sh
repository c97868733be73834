#!/usr/bin/env bash
# From the click on the table dialog's tool button ("Tabele" page of the bar) to the dialog
# mapped and painted, in the real program, on an X server with a window manager (the caller's
# DISPLAY, 1600x1000, e.g. Xvfb + openbox). The program is started fresh with private settings
# and PAGE (empty by default); the first click after the start is reported apart from the rest.
# Usage: table_click.sh [CLICKS] [PAGE]   (run from the build folder's parent; BUILD= to change,
# PROGRAM= for another program file in it)
# The button's place is the bar's default layout; a click that opens another window says so.
set -euo pipefail
clicks="${1:-6}"
page="${2:-/dev/null}"
build="${BUILD:-build}"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 2; }
home="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/state" "$home/run"
chmod 700 "$home/run"
cp "$page" "$home/page.html"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb "${PROGRAM:-$build/Ketra2000}" "$home/page.html" \
  >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
sleep "${SETTLE:-3}"  # the program idle after its start, as a user reaches for the mouse
xdotool mousemove 322 85 click 1  # the "Tabele" page
sleep 0.5
for ((i = 1; i <= clicks; i++)); do
  line="$("$build/benchmarks/dialogs/click_to_painted" 218 55 3000)"
  case "$line" in *"Nowa tabela"*) ;; *) echo "not the table dialog: $line" >&2; exit 1 ;; esac
  echo "click $i: $line"
  sleep 0.3
  xdotool key Escape
  sleep 0.5
done
