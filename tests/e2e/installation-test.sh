#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a package, checks what
# launchers read with the desktop's own validators, and starts the installed program to see that
# it finds its content files in the installed tree.
set -euo pipefail
build=${1:?usage: installation-test.sh BUILD_FOLDER}
prefix=$(mktemp -d /tmp/morselight-install.XXXXXX)
home=$(mktemp -d /tmp/morselight-install-home.XXXXXX)
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    rm -rf "$prefix" "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
id=org.morselight.Morselight
share=$prefix/usr/share

[ -x "$prefix/usr/bin/morselight" ] || fail "the program was not installed"
for text in InstructionalText.txt ProSigns.txt; do
    [ -s "$share/morselight/content/$text" ] || fail "the content file $text was not installed"
done
desktop-file-validate "$share/applications/$id.desktop" || fail "the launcher entry is not valid"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "the software-centre entry is not valid: $(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml")"
[ -s "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the scalable icon is missing"
for size in 16 22 24 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$png" ] || fail "the ${size}x${size} icon is missing"
    # Width and height sit at bytes 16-23 of a PNG file, big-endian.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
grep -q "^Icon=$id$" "$share/applications/$id.desktop" || fail "the launcher entry names another icon"
# The parts loaded on first use lie beside the program as in the build, each with what it links.
for module in sound network charts; do
    file=$prefix/usr/lib/morselight/libmorselight-$module.so
    [ -s "$file" ] || fail "the $module module was not installed"
    if ldd "$file" | grep -q "not found"; then fail "the $module module misses a library: $(ldd "$file")"; fi
done

log=$home/program.log
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="morselight.platform.debug=true" "$prefix/usr/bin/morselight" >"$log" 2>&1 &
program_pid=$!
expected="Content files from $share/morselight/content"
for _ in $(seq 100); do
    grep -qF "$expected" "$log" && break
    kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended at start: $(cat "$log")"
    sleep 0.1
done
grep -qF "$expected" "$log" || fail "the installed program did not say it uses $share/morselight/content: $(cat "$log")"
if grep -q "cannot be opened\|Cannot read" "$log"; then fail "the installed program could not read a content file: $(cat "$log")"; fi
echo "PASS: installed into $prefix/usr, validated, and started on its installed content"
