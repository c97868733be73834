#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user's machine would get: the
# launcher, every library found through the installed paths alone, the data, the desktop entry.
set -u
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; fail "cmake --install"; }
rm -f "$prefix.log"

program="$prefix/lib/ketra2000/Ketra2000"
[ -x "$program" ] || fail "no program file at $program"
[ -L "$prefix/bin/ketra2000" ] || fail "no launcher link"
[ "$(readlink -f "$prefix/bin/ketra2000")" = "$(readlink -f "$program")" ] || fail "launcher points elsewhere"

for lib in edytor manager float tagdialogs; do
  [ -f "$prefix/lib/ketra2000/System/$lib.so" ] || fail "System/$lib.so missing"
done
# Nothing may be found only in the build tree.
for file in "$program" "$prefix"/lib/ketra2000/System/*.so; do
  missing=$(env -u LD_LIBRARY_PATH ldd "$file" | grep 'not found')
  [ -z "$missing" ] || fail "$file: $missing"
  ldd "$file" | grep -q "$build/" && fail "$file still loads libraries from the build tree"
done

[ -s "$prefix/lib/ketra2000/Resources/Definitions/Services/VadeVeVaruz.dat" ] || fail "tag definitions missing"
[ -s "$prefix/lib/ketra2000/Resources/Definitions/Toolbars/tools.dat" ] || fail "tool catalogue missing"
[ -s "$prefix/lib/ketra2000/Resources/help/Vezerav.html" ] || fail "help file missing"
[ -f "$prefix/share/applications/ketra2000.desktop" ] || fail "desktop entry missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/ketra2000.svg" ] || fail "icon missing"
echo "installed tree complete"
