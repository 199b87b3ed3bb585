#!/usr/bin/env bash
# Builds the Debian package and checks its contents, its control fields and the man page.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev man-db >/dev/null
make --no-print-directory deb >/dev/null
deb=$(ls -1t build/release/lumeck_*.deb | head -n 1)
fail() { echo "package check: $*"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumeck ./usr/share/man/man1/lumeck.1; do
  grep -qE " ${path//./\\.}(\$| )" <<<"$contents" || fail "$path is not in $deb"
done
[ "$(dpkg-deb -f "$deb" Package)" = lumeck ] || fail "wrong package name"
dpkg-deb -f "$deb" Depends | grep -q 'libncursesw6' || fail "Depends lacks the ncursesw runtime"
dpkg-deb -f "$deb" Version | grep -qE '^[0-9]' || fail "no version"

# Every shared library the program links must come from a package it depends on.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
for lib in $(ldd "$tmp/usr/bin/lumeck" | awk '/=>/ {print $3}'); do
  owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  [ -z "$owner" ] && continue
  dpkg-deb -f "$deb" Depends | grep -qw "$owner" || fail "$lib comes from $owner, not in Depends"
done

warnings=$(MANWIDTH=80 man --warnings -l -Tutf8 docs/lumeck.1 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
MANWIDTH=80 man -l -Tutf8 docs/lumeck.1 2>/dev/null | sed 's/.\x08//g' | grep -q 'EXIT STATUS' || fail "man page does not render"
echo "package check: ok ($(basename "$deb"))"
