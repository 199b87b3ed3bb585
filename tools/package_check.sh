#!/usr/bin/env bash
# Builds the Debian packages and checks them as a distribution would: their contents and control
# fields, lintian --pedantic, hardening-check on the program, the man page; then builds them a
# second time from a copy of the tree at another path, its files of another time, and compares
# the two byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev man-db lintian devscripts binutils >/dev/null
jobs=${JOBS:-$(nproc)}
make --no-print-directory deb JOBS="$jobs" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
arch=$(dpkg --print-architecture)
debs=("lumeck_${version}_${arch}.deb" "lumeck-dbgsym_${version}_${arch}.deb")
deb=build/release/${debs[0]}
dbgsym=build/release/${debs[1]}
fail() { echo "package check: $*"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumeck ./usr/share/man/man1/lumeck.1.gz ./usr/share/doc/lumeck/copyright \
            ./usr/share/doc/lumeck/changelog.gz ./usr/share/lintian/overrides/lumeck \
            ./usr/share/bash-completion/completions/lumeck; do
  grep -qE " ${path//./\\.}(\$| )" <<<"$contents" || fail "$path is not in $deb"
done
grep -qE '^-rw-r--r-- .* \./usr/share/doc/lumeck/copyright$' <<<"$contents" ||
  fail "the copyright file is not a plain file readable by all"
[ "$(dpkg-deb -f "$deb" Package)" = lumeck ] || fail "wrong package name"
dpkg-deb -f "$deb" Version | grep -qE '^[0-9]' || fail "no version"
zcat < <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/lumeck/changelog.gz) |
  head -n 1 | grep -qF "lumeck ($version) " || fail "the changelog's first entry is not $version"

# Depends is worked out from the program's libraries: the C library and terminfo, nothing for
# libstdc++, which the program carries.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libtinfo6; do
  grep -qE "(^|, )$package( |,|\$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if grep -q 'libstdc++' <<<"$depends"; then fail "Depends names libstdc++: $depends"; fi

# No tag at all but the maintainer's placeholder, which the package overrides. A debug package
# may hold no override file, so for it that one tag is let through here.
report=$(lintian --pedantic --show-overrides "$deb" 2>&1
         lintian --pedantic --suppress-tags bogus-mail-host "$dbgsym" 2>&1)
echo "$report"
tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
[ -z "$tags" ] || fail "lintian: $tags"

unpacked=build/release/deb/unpacked
rm -rf "$unpacked" && mkdir -p "$unpacked"
dpkg-deb -x "$deb" "$unpacked" && dpkg-deb -x "$dbgsym" "$unpacked"
program=$unpacked/usr/bin/lumeck
readelf -S "$program" | grep -q '\.debug_info' && fail "the packaged program is not stripped"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
symbols=$unpacked/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$symbols" ] || fail "no debug symbols for build id $build_id in $dbgsym"

# Debian 12's C library start files carry no CET note, so no program linked on it is marked for
# control-flow protection, whatever it was compiled with (hardening-check says "no" for
# /usr/bin/ls as well); the debug symbols show that every unit of ours was compiled with it.
hardening-check --nocfprotection "$program" 2>/dev/null || fail "hardening-check failed"
producers=$(readelf --debug-dump=info "$symbols" 2>/dev/null | grep 'DW_AT_producer')
[ -n "$producers" ] || fail "no compile units in the debug symbols"
for flag in -fstack-clash-protection -fcf-protection -fstack-protector-strong -O2; do
  if grep -v -e " $flag[ =]" -e " $flag\$" <<<"$producers" | grep -q .; then
    fail "a unit was compiled without $flag"
  fi
done

warnings=$(MANWIDTH=80 man --warnings -l -Tutf8 docs/lumeck.1 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
# grep reads it all (not -q): a reader that quits early would break the pipe of a longer page.
MANWIDTH=80 man -l -Tutf8 docs/lumeck.1 2>/dev/null | sed 's/.\x08//g' | grep 'EXIT STATUS' >/dev/null ||
  fail "man page does not render"

# The same sources at another path, their files dated elsewhere, built again: the same bytes.
# The time of the commit is the one the first build took; the copy is no git checkout.
copy=build/repro/another/path/lumeck
rm -rf build/repro && mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar -c --null -T - | tar -x -C "$copy"
find "$copy" -exec touch -h -d '2001-02-03 04:05:06' {} +
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) make --no-print-directory -C "$copy" deb JOBS="$jobs" >/dev/null
for name in "${debs[@]}"; do
  cmp "build/release/$name" "$copy/build/release/$name" ||
    fail "$name differs between two builds (diffoscope shows where)"
done
rm -rf build/repro
echo "package check: ok (${debs[*]}, built twice, the same bytes)"
