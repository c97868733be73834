#!/usr/bin/env bash
# Resident memory of the real program after its window shows, with no document, on an X server
# with a window manager (the caller's DISPLAY), and which heavy libraries are mapped then.
# Usage: start_memory.sh PROGRAM [RUNS]   (prints one line per run and the medians)
set -euo pipefail
program="$(readlink -f "$1")"
runs="${2:-5}"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 2; }
rss=() hwm=()
for ((i = 1; i <= runs; i++)); do
  home="$(mktemp -d)"
  mkdir -p "$home/config" "$home/state" "$home/run" "$home/tmp"
  chmod 700 "$home/run"
  XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" \
    TMPDIR="$home/tmp" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
  sleep 3  # the plug-ins and tool pages are in by then
  status="/proc/$pid/status"
  r=$(awk '/^VmRSS/ {print $2}' "$status")
  h=$(awk '/^VmHWM/ {print $2}' "$status")
  heavy=$(grep -o -E '[^/ ]*(WebEngine|Qt6OpenGL|LLVM|swrast|dri)[^/ ]*$' "/proc/$pid/maps" | sort -u | tr "\n" " " || true)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  printf 'run %d: VmRSS %d kB, VmHWM %d kB, heavy libraries: %s\n' "$i" "$r" "$h" "${heavy:-none}"
  rss+=("$r") hwm+=("$h")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
printf 'median: VmRSS %d kB, VmHWM %d kB\n' "$(median "${rss[@]}")" "$(median "${hwm[@]}")"
