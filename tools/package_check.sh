#!/usr/bin/env bash
# Builds the Debian package and checks its contents, its control fields and the man page.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev man-db >/dev/null
make --no-print-directory deb >/dev/null
deb=$(ls -1t build/release/lumeck_*.deb | head -n 1)
fail() { echo "package check: $*"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumeck ./usr/share/man/man1/lumeck.1 ./usr/share/doc/lumeck/copyright; do
  grep -qE " ${path//./\\.}(\$| )" <<<"$contents" || fail "$path is not in $deb"
done
grep -qE '^-rw-r--r-- .* \./usr/share/doc/lumeck/copyright$' <<<"$contents" ||
  fail "the copyright file is not a plain file readable by all"
[ "$(dpkg-deb -f "$deb" Package)" = lumeck ] || fail "wrong package name"
dpkg-deb -f "$deb" Version | grep -qE '^[0-9]' || fail "no version"

# Depends is worked out from the program's libraries: the C library and terminfo, nothing for
# libstdc++, which the program carries.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libtinfo6; do
  grep -qE "(^|, )$package( |,|\$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if grep -q 'libstdc++' <<<"$depends"; then fail "Depends names libstdc++: $depends"; fi

warnings=$(MANWIDTH=80 man --warnings -l -Tutf8 docs/lumeck.1 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
# grep reads it all (not -q): a reader that quits early would break the pipe of a longer page.
MANWIDTH=80 man -l -Tutf8 docs/lumeck.1 2>/dev/null | sed 's/.\x08//g' | grep 'EXIT STATUS' >/dev/null ||
  fail "man page does not render"
echo "package check: ok ($(basename "$deb"))"
