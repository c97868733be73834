#!/usr/bin/env bash
# Starts the program under Xvfb with openbox and the Polish keyboard and checks, as the window
# manager and the X server report it:
# - the editor's frame starts below the bar's frame and ends where the resource manager's
#   column begins;
# - after each kind of command (a menu dialog closed with OK, one closed with Esc, a tool page's
#   dialog, find from the menu, help closed with Esc) the X input focus is in the editor and a
#   letter typed at once lands in the document (saved with Ctrl+S and read back);
# - F10 and each menu's Alt letter open their menu;
# - the resource manager and "Kolor" stay above the editor after two previews and a click.
# Every step waits for a condition (with a generous limit for a loaded machine), never for a
# fixed time.
set -u
program="$1"
work="$(mktemp -d)"
fail() {
  echo "FAIL: $*"
  [ -s "$work/program.log" ] && { echo "--- program output"; cat "$work/program.log"; }
  exit 1
}
cleanup() {
  [ -n "${app:-}" ] && kill -9 "$app" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb openbox xdotool xprop xwininfo setxkbmap; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup installs it)"
done

# until SECONDS CONDITION...: true once the condition holds, false when the time is up.
until_true() {
  local limit=$1 end
  shift
  end=$((SECONDS + limit))
  while ! "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
until_true 30 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 30 wm_running || fail "openbox did not start"
setxkbmap pl || fail "the Polish keyboard could not be set"

export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
page="$work/page.html"
printf '<html>\n<body>\n</body>\n</html>\n' >"$page"
"$program" "$page" >"$work/program.log" 2>&1 &
app=$!

window() {  # the shown client window whose title matches
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}
# The editor's X window is made again by the first preview: always asked for anew.
editor() { window ' - Ketra II$'; }
bar() { window '^Ketra II Perennial'; }
manager() { window 'zasob'; }
all_shown() { [ -n "$(bar)" ] && [ -n "$(editor)" ] && [ -n "$(manager)" ]; }
if ! until_true 60 all_shown; then
  kill -0 "$app" 2>/dev/null && echo "program running" || echo "program ended"
  for w in $(xdotool search --name . 2>/dev/null); do xprop -id "$w" WM_NAME 2>/dev/null; done | sort -u
  fail "windows not shown (bar '$(bar)', editor '$(editor)', manager '$(manager)')"
fi

# --- Places -------------------------------------------------------------------------------------
info() { xwininfo -id "$1" | awk -v k="$2" -F: '$1 ~ k {gsub(/ /, "", $2); print $2}'; }
extent() {  # left, right, top, bottom of the frame
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g' | awk -v i="$2" '{print $i}'
}
frame_left() { echo $(( $(info "$1" 'Absolute upper-left X') - $(extent "$1" 1) )); }
frame_right() { echo $(( $(info "$1" 'Absolute upper-left X') + $(info "$1" 'Width') + $(extent "$1" 2) )); }
frame_top() { echo $(( $(info "$1" 'Absolute upper-left Y') - $(extent "$1" 3) )); }
frame_bottom() { echo $(( $(info "$1" 'Absolute upper-left Y') + $(info "$1" 'Height') + $(extent "$1" 4) )); }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
until_true 30 framed "$(bar)" && until_true 30 framed "$(editor)" && until_true 30 framed "$(manager)" ||
  fail "the window manager did not frame the windows"
below_bar() { [ "$(frame_top "$(editor)")" -ge "$(frame_bottom "$(bar)")" ]; }
until_true 30 below_bar ||
  fail "editor frame at $(frame_top "$(editor)") overlaps the bar's frame ending at $(frame_bottom "$(bar)")"
beside_manager() { [ "$(frame_right "$(editor)")" -le "$(frame_left "$(manager)")" ]; }
until_true 30 beside_manager ||
  fail "editor frame ending at $(frame_right "$(editor)") overlaps the manager's from $(frame_left "$(manager)")"
echo "ok: editor below the bar and beside the manager"

# --- Focus after each kind of command -----------------------------------------------------------
focused() { printf '%d' "$(xdotool getwindowfocus 2>/dev/null)"; }
focus_in() { [ "$(focused)" = "$(printf '%d' "$1")" ]; }
focus_named() { [ "$(xdotool getwindowname "$(xdotool getwindowfocus)" 2>/dev/null)" = "$1" ]; }
focus_in_editor() { focus_in "$(editor)"; }
menu_open() { [ -n "$(window "^$1\$")" ]; }
# Opens the bar's menu by its Alt letter, the bar made active by F9 ("Pokaż pasek narzędzi").
open_menu() {  # menu title, Alt letter
  xdotool key F9
  until_true 30 focus_in "$(bar)" || fail "F9 did not activate the bar"
  xdotool key "alt+$2"
  until_true 30 menu_open "$1" ||
    fail "Alt+$2 did not open \"$1\" (focus in '$(xdotool getwindowname "$(xdotool getwindowfocus)")')"
}
menu_item() {  # menu title, Alt letter, item letter
  open_menu "$1" "$2"
  xdotool key "$3"
}
typed=""
type_into_text() {  # after a command: the focus comes back and the letter lands in the text
  until_true 30 focus_in_editor ||
    fail "$2: the X focus is in '$(xdotool getwindowname "$(xdotool getwindowfocus)" 2>/dev/null)', not the editor"
  xdotool type "$1"
  typed="$typed$1"
}

xdotool windowactivate --sync "$(editor)" >/dev/null 2>&1
until_true 30 focus_in_editor || fail "the editor could not be activated"
xdotool key ctrl+End

menu_item Wstaw w o
until_true 30 focus_named "Odnośnik" || fail "Wstaw > Odnośnik... did not open"
xdotool type a.html
xdotool key Return
type_into_text Q "a menu's dialog closed with OK"

menu_item Wstaw w r
until_true 30 focus_named "Rysunek" || fail "Wstaw > Rysunek... did not open"
xdotool key Escape
type_into_text R "a menu's dialog closed with Esc"

# The "Wstaw" tool page and its first button (the link), where the bar's layout puts them.
eval "$(xdotool getwindowgeometry --shell "$(bar)")"
barX=$(info "$(bar)" 'Absolute upper-left X')
barY=$(info "$(bar)" 'Absolute upper-left Y')
xdotool mousemove $((barX + 258)) $((barY + 65)) click 1
xdotool mousemove $((barX + 164)) $((barY + 34)) click 1
until_true 30 focus_named "Odnośnik" || fail "the tool page's link button did not open its dialog"
xdotool key Escape
type_into_text S "a tool page's dialog"

menu_item Edycja e z
until_true 30 focus_named "Znajdź" || fail "Edycja > Znajdź... did not open"
xdotool key Escape
type_into_text T "find from the menu"

# Help from its menu stays open beside the program; closed with Esc, the text has the keyboard
# again (not the bar the menu was opened from).
open_menu Pomoc m
xdotool key Return
until_true 30 focus_named "Pomoc" || fail "Pomoc > Pomoc did not open the help window"
xdotool key Escape
type_into_text U "help closed with Esc"

# F10 from the text opens the first menu; each menu opens by its Alt letter.
xdotool windowactivate --sync "$(editor)" >/dev/null 2>&1
until_true 30 focus_in_editor || fail "the editor could not be activated"
xdotool key F10
until_true 30 menu_open Plik || fail "F10 did not open the first menu"
until_true 30 focus_in "$(bar)" || fail "F10 did not activate the bar"
xdotool key Escape
until_true 30 eval '! menu_open Plik' || fail "Esc did not close the menu"
xdotool key Escape
for menu in Plik:p Edycja:e Dokument:d Wstaw:w Narzędzia:n Opcje:o Okno:k Pomoc:m; do
  open_menu "${menu%:*}" "${menu#*:}"
  xdotool key Escape
  until_true 30 eval '! menu_open "${menu%:*}"' || fail "Esc did not close \"${menu%:*}\""
done
echo "ok: F10 and the Alt letters open the bar's menus"

xdotool windowactivate --sync "$(editor)" >/dev/null 2>&1
until_true 30 focus_in_editor || fail "the editor could not be activated before saving"
xdotool key ctrl+s
saved() { [ "$(grep -o '[QRSTU]' "$page" | tr -d '\n')" = "$typed" ]; }
until_true 30 saved || fail "the typed letters '$typed' are not all in the document: $(cat "$page")"
echo "ok: after each command the focus was in the text and '$typed' landed there"

# --- Tool windows stay above the editor ---------------------------------------------------------
menu_item Wstaw w k
until_true 30 eval '[ -n "$(window "^Kolor$")" ]' || fail "Wstaw > Kolor... did not open"
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
index() {  # position of a window in the stacking order, bottom first
  local i=0 target
  target=$(printf '0x%x' "$1")
  for w in $(stacking); do
    [ "$(printf '0x%x' "$w")" = "$target" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}
preview_shown() { [ -n "$(window '[(]podgląd[)] - Ketra II$')" ]; }
for _ in 1 2; do
  xdotool windowactivate --sync "$(editor)" >/dev/null 2>&1
  until_true 30 focus_in_editor || fail "the editor could not be activated before the preview"
  xdotool key F5
  until_true 60 preview_shown || fail "F5 did not show the preview"
  xdotool key F5
  until_true 60 eval '! preview_shown' || fail "F5 did not go back to the text"
done
eval "$(xdotool getwindowgeometry --shell "$(editor)")"
xdotool mousemove $((X + 300)) $((Y + 400)) click 1
until_true 30 focus_in_editor || fail "a click into the text did not focus the editor"
above() { [ "$(index "$1")" -gt "$(index "$(editor)")" ] && [ "$(index "$(editor)")" -ge 0 ]; }
until_true 30 above "$(manager)" || fail "the resource manager sank below the editor after two previews and a click"
until_true 30 above "$(window '^Kolor$')" || fail "\"Kolor\" sank below the editor after two previews and a click"
echo "ok: the manager and \"Kolor\" above the editor after two previews and a click"
