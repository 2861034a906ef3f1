#!/usr/bin/env bash
# Makes the Debian package of the build as `./dev package` does, unpacks its files into a
# temporary root, checks what launchers and a Debian system read there (with the desktop's own
# validators), and starts the unpacked program to see that it finds its content files in the
# installed tree.
set -euo pipefail
build=${1:?usage: installation-test.sh BUILD_FOLDER}
work=$(mktemp -d /tmp/morselight-install.XXXXXX)
home=$(mktemp -d /tmp/morselight-install-home.XXXXXX)
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    rm -rf "$work" "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1 ||
    fail "the package was not made: $(cat "$work/cpack.log")"
deb=$(ls "$work"/packages/*.deb)
prefix=$work/root
dpkg-deb -x "$deb" "$prefix"
id=org.morselight.Morselight
share=$prefix/usr/share
doc=$share/doc/morselight

[ -x "$prefix/usr/bin/morselight" ] || fail "the program was not installed"
for text in InstructionalText.txt ProSigns.txt; do
    [ -s "$share/morselight/content/$text" ] || fail "the content file $text was not installed"
done
hidden=$(find "$prefix" -name '.*')
[ -z "$hidden" ] || fail "the package ships hidden files: $hidden"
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
# Docks tie the window to its launcher by the window's class, the program's name.
grep -q "^StartupWMClass=Morselight$" "$share/applications/$id.desktop" ||
    fail "the launcher entry names no window class, or another one"

# What a Debian system keeps of every package: its licence, its changes and its manual page.
copyright=$doc/copyright
[ -s "$copyright" ] || fail "the package has no copyright file"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" "$copyright" ||
    fail "the copyright file is not in the machine-readable format"
grep -q "^License: GPL-3+$" "$copyright" || fail "the copyright file names another licence"
grep -q "/usr/share/common-licenses/GPL-3" "$copyright" || fail "the copyright file does not point to the licence's text"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$share/metainfo/$id.metainfo.xml" ||
    fail "the software-centre entry names another licence than the copyright file"
version=$(dpkg-deb -f "$deb" Version)
changelog=$doc/changelog.Debian.gz
gzip -t "$changelog" 2>/dev/null || fail "the package has no compressed changelog"
head=$(gzip -dc "$changelog" | sed -n 1p)
[[ "$head" == "morselight ($version) "* ]] || fail "the changelog's last entry is '$head', not of version $version"
manual=$share/man/man1/morselight.1.gz
gzip -t "$manual" 2>/dev/null || fail "the manual page is missing or not compressed"
grep -q '^\.TH MORSELIGHT 1 ' <<<"$(gzip -dc "$manual")" || fail "the manual page has no title line"
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
fi
for file in "$changelog" "$manual"; do
    # Bytes 4-7 of a gzip file hold the time it was compressed; zero keeps builds the same.
    stamp=$(od -An -tu4 -j4 -N4 "$file" | tr -d ' ')
    [ "$stamp" = 0 ] || fail "$file carries the time of its compression"
done

# The program and the parts loaded on first use: stripped, hardened, each with what it links.
binaries=("$prefix/usr/bin/morselight")
for module in sound network charts; do
    file=$prefix/usr/lib/morselight/modules/libmorselight-$module.so
    [ -s "$file" ] || fail "the $module module was not installed"
    libraries=$(ldd "$file")
    if grep -q "not found" <<<"$libraries"; then fail "the $module module misses a library: $libraries"; fi
    binaries+=("$file")
done
# Each listing is read whole before it is searched: a search that stops at its first find
# would end the listing early, which pipefail counts as a failure.
for file in "${binaries[@]}"; do
    sections=$(readelf -S --wide "$file")
    if grep -q '\.symtab\|\.debug_\|\.comment' <<<"$sections"; then fail "$file is not stripped"; fi
    grep -q GNU_RELRO <<<"$(readelf -l --wide "$file")" || fail "$file has no read-only relocations"
    grep -q 'BIND_NOW\|FLAGS_1.* NOW' <<<"$(readelf -d --wide "$file")" || fail "$file binds its symbols lazily"
done
symbols=$(readelf --dyn-syms --wide "$prefix/usr/bin/morselight")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no guard on its stack"
grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "the program calls no checked buffer function"
# Plugins Qt loads at run time, which the linked libraries do not show.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6sql6-sqlite' <<<"$depends" || fail "the package does not depend on the SQLite driver"
grep -q 'libqt6svg6' <<<"$depends" || fail "the package does not depend on the drawing of scalable icons"

log=$home/program.log
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="morselight.platform.debug=true" "$prefix/usr/bin/morselight" >"$log" 2>&1 &
program_pid=$!
expected="Content files from $share/morselight/content"
# Up to thirty seconds for the start, which takes longer on a loaded machine.
for _ in $(seq 300); do
    grep -qF "$expected" "$log" && break
    kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended at start: $(cat "$log")"
    sleep 0.1
done
grep -qF "$expected" "$log" || fail "the installed program did not say it uses $share/morselight/content: $(cat "$log")"
if grep -q "cannot be opened\|Cannot read" "$log"; then fail "the installed program could not read a content file: $(cat "$log")"; fi
echo "PASS: packaged, unpacked into $prefix, validated, and started on its installed content"
