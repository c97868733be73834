#!/usr/bin/env bash
# Resident memory of the real program after its window shows, with no document, on an X server
# with a window manager (the caller's DISPLAY), the time until the window shows, the part of it
# that is window pictures shared with the X server, and which libraries that a start without a
# document should not need are mapped then.
# Usage: start_memory.sh PROGRAM [RUNS [ARGUMENTS...]]   (one line per run and the medians)
# ARGUMENTS go to the program, e.g. to measure a peer editor the same way:
#   start_memory.sh geany 5 --new-instance --no-session --config /tmp/geany-config
set -euo pipefail
program="$(command -v "$1")"
program="$(readlink -f "$program")"
runs="${2:-5}"
shift 2 2>/dev/null || shift $#
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 2; }
rss=() hwm=() shown=() shm=()
for ((i = 1; i <= runs; i++)); do
  home="$(mktemp -d)"
  mkdir -p "$home/config" "$home/state" "$home/run" "$home/tmp"
  chmod 700 "$home/run"
  # A pointer resting on a tool button would add its tooltip's window picture.
  xdotool mousemove 0 0 >/dev/null 2>&1 || true
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" \
    TMPDIR="$home/tmp" QT_QPA_PLATFORM=xcb "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  # (xdotool's own --sync waits half a second between looks)
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.01; done
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  sleep 3  # the plug-ins and tool pages are in by then
  status="/proc/$pid/status"
  r=$(awk '/^VmRSS/ {print $2}' "$status")
  h=$(awk '/^VmHWM/ {print $2}' "$status")
  s=$(awk '/^RssShmem/ {print $2}' "$status")
  heavy=$(grep -o -E '[^/ ]*(WebEngine|Qt6OpenGL|Qt6Network|Qt6PrintSupport|printing\.so|LLVM|swrast|dri)[^/ ]*$' "/proc/$pid/maps" | sort -u | tr "\n" " " || true)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  printf 'run %d: window after %d ms, VmRSS %d kB, VmHWM %d kB (window pictures %d kB), libraries not needed: %s\n' \
    "$i" "$ms" "$r" "$h" "$s" "${heavy:-none}"
  rss+=("$r") hwm+=("$h") shown+=("$ms") shm+=("$s")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
printf 'median: window after %d ms, VmRSS %d kB, VmHWM %d kB (window pictures %d kB)\n' \
  "$(median "${shown[@]}")" "$(median "${rss[@]}")" "$(median "${hwm[@]}")" "$(median "${shm[@]}")"
