#!/usr/bin/env bash
# Starts the program under Xvfb with openbox and checks, as the window manager reports it:
# the editor's frame starts below the bar's frame, and the resource manager stays above the
# editor after a click into the text.
set -u
program="$1"
work="$(mktemp -d)"
fail() { echo "FAIL: $*"; exit 1; }
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup installs it)"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$program" >"$work/program.log" 2>&1 &
app=$!

window() {  # the client window whose title matches
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}
# Generous waits: the suite runs many programs at once.
for _ in $(seq 600); do
  bar=$(window '^Ketra II Perennial'); editor=$(window ' - Ketra II$'); manager=$(window 'zasob')
  [ -n "$bar" ] && [ -n "$editor" ] && [ -n "$manager" ] && break
  sleep 0.1
done
if [ -z "$bar" ] || [ -z "$editor" ] || [ -z "$manager" ]; then
  cat "$work/program.log"
  kill -0 "$app" 2>/dev/null && echo "program running" || echo "program ended"
  for w in $(xdotool search --name . 2>/dev/null); do xprop -id "$w" WM_NAME 2>/dev/null; done | sort -u
  fail "windows not shown (bar '$bar', editor '$editor', manager '$manager')"
fi
top() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}'; }
height() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }
extent() {  # left, right, top, bottom of the frame
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | awk -v i="$2" '{print $i}'
}
# The editor follows the bar once the manager has framed it.
for _ in $(seq 100); do
  barBottom=$(( $(top "$bar") + $(height "$bar") + $(extent "$bar" 4) ))
  editorTop=$(( $(top "$editor") - $(extent "$editor" 3) ))
  [ "$editorTop" -ge "$barBottom" ] && break
  sleep 0.1
done
[ "$editorTop" -ge "$barBottom" ] || fail "editor frame at $editorTop overlaps the bar's frame ending at $barBottom"

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
index() {  # position of a window in the stacking order, bottom first
  local i=0 target; target=$(printf '0x%x' "$1")
  for w in $(stacking); do [ "$(printf '0x%x' "$w")" = "$target" ] && { echo $i; return; }; i=$((i+1)); done
  echo -1
}
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove $((X + 300)) $((Y + 400)) click 1
for _ in $(seq 50); do
  [ "$(index "$manager")" -gt "$(index "$editor")" ] && [ "$(index "$editor")" -ge 0 ] && break
  sleep 0.1
done
[ "$(index "$manager")" -gt "$(index "$editor")" ] || fail "the resource manager sank below the editor after a click into the text"
echo "ok: editor below the bar ($editorTop >= $barBottom), manager above the editor"
