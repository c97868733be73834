#!/usr/bin/env bash
# The real program as a screen reader hears it: a private session bus with accessibility on, a
# listener registered for caret, selection and text events on the accessibility bus (as a screen
# reader registers), the program on a page of about 1.1 M UTF-16 units (Polish letters, an emoji
# and Cyrillic on every line, an emoji last), then Ctrl+End, "ż", two Backspaces, Shift+Left,
# Right and Ctrl+Home typed into it. Prints what was heard and the offsets expected. Needs the
# caller's DISPLAY (an X server with a window manager, Polish keyboard layout), dbus,
# at-spi2-core, python3-dbus, python3-gi.
#
#   DISPLAY=:N benchmarks/accessibility/atspi_check.sh build/Ketra2000
set -euo pipefail
program="$(readlink -f "$1")"
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 2; }
if [ -z "${KETRA_ATSPI_INSIDE:-}" ]; then
  KETRA_ATSPI_INSIDE=1 exec dbus-run-session -- "$0" "$@"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/listen.py" <<'PY'
import sys, dbus, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
address = dbus.SessionBus().get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(
    dbus_interface='org.a11y.Bus')
bus = dbus.bus.BusConnection(address)
registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry')
for event in ('object:text-caret-moved', 'object:text-changed', 'object:text-selection-changed'):
    registry.RegisterEvent(event, dbus.Array([], signature='s'), '',
                           dbus_interface='org.a11y.atspi.Registry')
out = open(sys.argv[1], 'w', buffering=1)
def heard(detail, first, second, value, *rest, member=None, path=None):
    if member not in ('TextCaretMoved', 'TextChanged', 'TextSelectionChanged'): return
    text = '' if isinstance(value, (int, dbus.Int32)) else str(value)[:30]
    text = text.replace('\r', '\\r').replace('\n', '\\n')
    out.write('%s %s %d %d %s\n' % (member, detail or '-', first, second, text))
bus.add_signal_receiver(heard, dbus_interface='org.a11y.atspi.Event.Object',
                        member_keyword='member', path_keyword='path')
GLib.MainLoop().run()
PY
for property in IsEnabled ScreenReaderEnabled; do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$property" \
    variant:boolean:true >/dev/null
done
/usr/bin/python3 "$work/listen.py" "$work/heard.txt" 2>/dev/null &
listener=$!
sleep 2
mkdir -p "$work"/{config,state,run,tmp}
chmod 700 "$work/run"
line='<p>Zażółć gęślą jaźń 😀 — Привет</p>'$'\r\n'
{ printf '<meta charset="utf-8">'; for ((i = 0; i < 30000; i++)); do printf '%s' "$line"; done
  printf 'koniec😀'; } > "$work/page.html"
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run" \
  TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb "$program" "$work/page.html" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
sleep 4
window=$(xdotool search --onlyvisible --name 'page.html' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
for keys in ctrl+End z BackSpace BackSpace shift+Left Right ctrl+Home; do
  if [ "$keys" = z ]; then xdotool type 'ż'; else xdotool key "$keys"; fi
  sleep 1
done
kill -9 "$pid" "$listener" 2>/dev/null || true
wait 2>/dev/null || true
end=$(( 22 + 30000 * 38 + 8 ))
echo "heard:"
sed 's/^/  /' "$work/heard.txt"
echo "expected after the load: caret $end; insert $end 1 ż; caret $((end + 1));"
echo "  delete $end 1 ż; caret $end; delete $((end - 2)) 2 😀; caret $((end - 2));"
echo "  caret $((end - 3)), selection changed; caret $((end - 2)), selection changed; caret 0"
