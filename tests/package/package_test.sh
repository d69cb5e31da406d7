#!/usr/bin/env bash
# package_test.sh BUILD_DIR APP_ID: the package of the build holds the game, its assets, the
# desktop entry, the icons, the metainfo and the manual page; the game unpacked from it finds
# its assets beside itself and renders from any folder.
set -euo pipefail
build=$1 id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/vintaro_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends lacks libsdl2-2.0-0: $(dpkg-deb -f "$deb" Depends)"
root=$work/root
dpkg-deb -x "$deb" "$root"

for file in usr/games/vintaro usr/share/vintaro/res/map/elements/game_elements.plist \
            usr/share/vintaro/res/map/level215.tmx \
            "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
            "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/man/man6/vintaro.6.gz \
            usr/share/doc/vintaro/copyright usr/share/doc/vintaro/changelog.gz; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
if find "$root" -name '*.stamp' | grep -q .; then fail "build stamps are packaged"; fi

game=$root/usr/bin/vintaro  # the link to usr/games/vintaro
"$game" --version | grep -qx 'vintaro [0-9.]*' || fail "--version: $("$game" --version)"
"$game" --help | grep -qx "assets: $root/usr/share/vintaro" || fail "--help: $("$game" --help | tail -n 1)"
shot=$work/shot.png
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   VINTARO_DATA_DIR="$work/profile" XDG_STATE_HOME="$work/state" \
   "$game" --screenshot "$shot" --frames 3 --size 90x160 >"$work/run.log" 2>&1) ||
  { cat "$work/run.log" >&2; fail "the installed game renders no screenshot"; }
# The PNG's header: its width and height, big-endian, at bytes 16 to 23.
[ "$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')" = 0000005a000000a0 ] || fail "the screenshot is not 90 x 160"
