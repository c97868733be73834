#!/usr/bin/env bash
# Peak memory of the real program with a one-line page: VmHWM (the peak resident set of the
# process, from /proc) of the empty program and of the program started on the page, each read
# once the program is idle (no CPU for 1 s after its window shows), medians of RUNS starts each.
# Prints the peak beyond the empty program and its ratio to the size of the file (target: 1.5).
# The page: one line of HTML tags and text, ASCII and Polish letters, declared UTF-8.
# Needs an X server with a window manager (the caller's DISPLAY).
# Usage: long_line_memory.sh PROGRAM [MEGABYTES (50)] [RUNS (3)]
set -euo pipefail
program="$(readlink -f "$1")"
megabytes="${2:-50}"
runs="${3:-3}"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
page="$work/page.html"
python3 - "$page" "$megabytes" <<'PY'
import sys
block = ('<div class="akapit" id="a1"><p align="left">Zażółć gęślą jaźń, <b>pchnąć</b> w tę łódź '
         'jeża lub ośm skrzyń fig.</p></div> <style>p.x { color: #102030; margin: 0 2px; }</style> '
         '<script>function f(a) { return a * 2 + "tekst"; }</script> <table border=1><tr><td>Łódź'
         '</td><td>Kraków</td></tr></table> <!-- komentarz --> ').encode()
out = bytearray('<!DOCTYPE html><html><head><meta charset="utf-8"><title>Test</title></head><body> '.encode())
size = int(sys.argv[2]) * 1024 * 1024
while len(out) < size:
    out += block
out += b'</body></html>\n'
open(sys.argv[1], 'wb').write(out)
PY
bytes=$(stat -c %s "$page")

# VmHWM in kB of one start on the arguments, read when the program is idle.
peak() {
  local home pid last now
  home="$(mktemp -d -p "$work")"
  mkdir -p "$home/config" "$home/state" "$home/run" "$home/tmp"
  chmod 700 "$home/run"
  XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" \
    TMPDIR="$home/tmp" QT_QPA_PLATFORM=xcb "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
  last=-1
  for ((i = 0; i < 300; i++)); do
    sleep 1
    now=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    [ "$now" = "$last" ] && break
    last=$now
  done
  awk '/^VmHWM/ {print $2}' "/proc/$pid/status"
  kill -TERM "$pid"
  # (a copy that has not ended 5 s later is killed)
  (sleep 5; kill -KILL "$pid" 2>/dev/null) &
  local killer=$!
  wait "$pid" 2>/dev/null || true
  kill "$killer" 2>/dev/null || true
  wait "$killer" 2>/dev/null || true
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

empty=() full=()
for ((r = 1; r <= runs; r++)); do
  e=$(peak); f=$(peak "$page")
  printf 'run %d: empty program %d kB, with the page %d kB\n' "$r" "$e" "$f"
  empty+=("$e") full+=("$f")
done
e=$(median "${empty[@]}"); f=$(median "${full[@]}")
awk -v e="$e" -v f="$f" -v b="$bytes" 'BEGIN {
  beyond = (f - e) * 1024
  printf "page: %d bytes on one line\n", b
  printf "median peak: empty program %.1f MB, with the page %.1f MB\n", e / 1024, f / 1024
  printf "beyond the empty program: %.1f MB = %.2f x the file (target 1.5 x: %s)\n",
    beyond / 1048576, beyond / b, beyond <= 1.5 * b ? "met" : "MISSED"
}'
