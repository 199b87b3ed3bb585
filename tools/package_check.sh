#!/usr/bin/env bash
# Builds the source and binary packages (make deb) and checks them as the distribution would:
# the contents and fields, lintian --pedantic on the .changes, hardening-check on the program,
# the man page; autopkgtest and the upgrade, removal and purge, each in a scratch system that no
# other process sees; and reprotest, which builds the packages twice under different conditions
# and compares them byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev debhelper bash-completion man-db lintian devscripts binutils autopkgtest \
  reprotest faketime locales-all sudo >/dev/null
jobs=${JOBS:-$(nproc)}
fail() { echo "package check: $*"; exit 1; }
mkdir -p build
make --no-print-directory deb JOBS="$jobs" >build/make-deb.log 2>&1 ||
  { cat build/make-deb.log; fail "make deb failed"; }
release=build/release
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
debs=("lumeck_${version}_${arch}.deb" "lumeck-dbgsym_${version}_${arch}.deb")
changes=$release/lumeck_${version}_${arch}.changes
deb=$release/${debs[0]}
dbgsym=$release/${debs[1]}
for file in "${debs[@]}" "lumeck_${version}.dsc" "lumeck_${version}.tar.xz" \
            "lumeck_${version}_${arch}.buildinfo" "lumeck_${version}_${arch}.changes"; do
  [ -f "$release/$file" ] || fail "make deb left no $release/$file"
done

# reprotest builds the source package (unpacked as dpkg-source -x does) twice, the second time at
# another path, a year later, with another umask, locale and user (nobody), on as many cores as
# the first. It runs beside the checks below. reprotest 0.7.23 calls `sudo -h localhost`, which
# sudo 1.9 refuses outside -l: the shim drops that host. dpkg-genbuildinfo cannot replace the
# first build's .buildinfo, root's, in the directory both builds share, so each build takes its
# .buildinfo and .changes away.
rm -rf build/reprotest && mkdir -p build/reprotest/bin
dpkg-source -x "$release/lumeck_${version}.dsc" build/reprotest/lumeck >/dev/null 2>&1
printf '#!/bin/sh\n[ "$1 $2" = "-h localhost" ] && shift 2\nexec /usr/bin/sudo "$@"\n' \
  >build/reprotest/bin/sudo
chmod 755 build/reprotest/bin/sudo
# faketime keeps its clock in a semaphore and shared memory under /dev/shm: reprotest gets a
# /dev/shm of its own, which no other process on the machine can fill.
PATH=$PWD/build/reprotest/bin:$PATH DEB_BUILD_OPTIONS="parallel=$jobs" setsid \
  unshare --mount --propagation private -- bash -c \
  'mount -t tmpfs -o mode=1777,size=64m reprotest-shm /dev/shm && exec "$@"' reprotest \
  reprotest --min-cpus="$jobs" --store-dir=build/reprotest/out \
  --vary=-all,+build_path,+time,+umask,+locales,+user_group,user_group.available+=nobody:nogroup \
  --build-command 'dpkg-buildpackage --no-sign -b && rm ../*.buildinfo ../*.changes' \
  build/reprotest/lumeck '../*.deb' -- null >build/reprotest/log 2>&1 &
reprotest_pid=$!
previous_pid=
trap 'kill -- "-$reprotest_pid" ${previous_pid:+"-$previous_pid"} 2>/dev/null || true' EXIT

# The previous 1.0 build, the last one the hand-made packaging (packaging/build_deb.sh) gave,
# built from its commit once and kept; beside the checks below as well.
deleted=$(git log -1 --format=%H --diff-filter=D -- packaging/build_deb.sh)
[ -n "$deleted" ] || fail "no commit removed packaging/build_deb.sh: no previous build to upgrade"
previous=$(git rev-parse "$deleted^")
old=build/previous-deb/$previous
if [ ! -f "$old/${debs[0]}" ] || [ ! -f "$old/${debs[1]}" ]; then
  rm -rf build/previous-deb && mkdir -p "$old/source"
  git archive "$previous" | tar -x -C "$old/source"
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$previous") setsid bash -c '
    cd "$0/source" && cmake --preset release -DLUMECK_BENCH=OFF >/dev/null &&
    cmake --build --preset release -j "$1" >/dev/null && packaging/build_deb.sh build/release &&
    mv build/release/lumeck_*.deb build/release/lumeck-dbgsym_*.deb .. && cd .. && rm -rf source' \
    "$old" "$jobs" >build/previous-deb.log 2>&1 &
  previous_pid=$!
fi

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumeck ./usr/share/man/man1/lumeck.1.gz ./usr/share/doc/lumeck/copyright \
            ./usr/share/doc/lumeck/changelog.gz ./usr/share/lintian/overrides/lumeck \
            ./usr/share/bash-completion/completions/lumeck \
            ./usr/share/doc/lumeck/examples/fleet.yml; do
  grep -qE " ${path//./\\.}(\$| )" <<<"$contents" || fail "$path is not in $deb"
done
grep -qE '^-rw-r--r-- .* \./usr/share/doc/lumeck/copyright$' <<<"$contents" ||
  fail "the copyright file is not a plain file readable by all"
packaged_copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/lumeck/copyright)
[ "$packaged_copyright" = "$(cat debian/copyright)" ] ||
  fail "the packaged copyright is not debian/copyright"
[ "$(dpkg-deb -f "$deb" Package)" = lumeck ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"

# Depends is worked out from the program's libraries: the C library and terminfo, nothing for
# libstdc++, which the program carries.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libtinfo6; do
  grep -qE "(^|, )$package( |,|\$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if grep -q 'libstdc++' <<<"$depends"; then fail "Depends names libstdc++: $depends"; fi

unpacked=build/deb/unpacked
rm -rf "$unpacked" && mkdir -p "$unpacked"
dpkg-deb -x "$deb" "$unpacked" && dpkg-deb -x "$dbgsym" "$unpacked"
program=$unpacked/usr/bin/lumeck

# The version has one spelling, CMake's; the changelog's entry must agree with it, and so the
# package's version with the program's own.
[ "$("$program" --version | head -n 1)" = "lumeck $version" ] ||
  fail "the program says \"$("$program" --version | head -n 1)\", the changelog $version"

# No error and no warning, in lintian's own terms. The maintainer's placeholder address is
# overridden, with its reason, in the source and in lumeck (their lintian-overrides in debian/):
# those two are checked with the overrides shown. lumeck-dbgsym, which debhelper makes and which
# may hold no file outside /usr/lib/debug, and the .changes cannot carry an override, and their
# address fields are the same placeholder: the whole .changes is checked again with that one tag
# suppressed, and must pass. (With overrides shown, lintian's exit status counts them as errors.)
report=$(lintian --pedantic --show-overrides "$release/lumeck_${version}.dsc" "$deb" \
  2>build/lintian.err) || true
changes_report=$(lintian --pedantic --suppress-tags bogus-mail-host "$changes" \
  2>>build/lintian.err) || fail "lintian failed on $changes: $changes_report"
echo "$report"
[ -z "$changes_report" ] || echo "$changes_report"
if grep -v '^running with root privileges is not recommended!$' build/lintian.err; then
  fail "lintian complained"
fi
tags=$(grep -E '^[EWIPX]: ' <<<"$report"$'\n'"$changes_report" || true)
[ -z "$tags" ] || fail "lintian: $tags"
for package in 'lumeck source' lumeck; do
  grep -q "^O: $package: bogus-mail-host Maintainer" <<<"$report" ||
    fail "lintian read no override of $package"
done

readelf -S "$program" | grep -q '\.debug_info' && fail "the packaged program is not stripped"
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
symbols=$unpacked/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ -f "$symbols" ] || fail "no debug symbols for build id $build_id in $dbgsym"

# --nocfprotection: Debian 12's C library start files carry no CET note, so no program linked on
# it is marked for control-flow protection, whatever it was compiled with (hardening-check says
# "no" for /usr/bin/ls as well); the debug symbols show that every unit of ours was compiled with
# it.
hardening-check --nocfprotection "$program" || fail "hardening-check failed"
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
MANWIDTH=80 man -l -Tutf8 docs/lumeck.1 2>/dev/null | sed 's/.\x08//g' |
  grep 'EXIT STATUS' >/dev/null ||
  fail "man page does not render"

# debian/tests on the packages as built, installed in a scratch system by autopkgtest.
rm -rf build/autopkgtest
tools/scratch_system.sh build/scratch \
  autopkgtest --output-dir=build/autopkgtest "$changes" -- null \
  >build/autopkgtest.log 2>&1 || { cat build/autopkgtest.log; fail "autopkgtest failed"; }
echo "autopkgtest: $(cat build/autopkgtest/summary)"
grep -qE '^smoke +PASS' build/autopkgtest/summary ||
  fail "autopkgtest: $(cat build/autopkgtest/summary)"

if [ -n "$previous_pid" ]; then
  wait "$previous_pid" ||
    { previous_pid=; cat build/previous-deb.log; fail "the previous build failed"; }
  previous_pid=
fi

# Upgrade, remove, purge: in a scratch system, each step's files as dpkg lists them; after the
# purge no file of either build is left, nor any file at all in /usr and /etc, nor dpkg's record.
upgrade() {
  set -euo pipefail
  local old=$1 new=$2 dbgsym_old=$3 dbgsym_new=$4 listed=build/upgrade path
  left() {
    while read -r path; do
      if [ -e "$path" ] || [ -L "$path" ]; then
        grep -qxF "$path" "$listed/before" || { echo "$1: $path is left"; return 1; }
      fi
    done <"$listed/all"
  }
  rm -rf "$listed" && mkdir -p "$listed"
  for path in "$@"; do dpkg-deb -c "$path"; done | awk '{ print substr($6, 2) }' |
    sed 's|/$||; /^$/d' | sort -u >"$listed/paths"
  while read -r path; do [ -e "$path" ] && echo "$path"; done <"$listed/paths" >"$listed/before"
  dpkg -i "$old" "$dbgsym_old" >/dev/null
  dpkg -L lumeck lumeck-dbgsym | grep -vx '/\.' >"$listed/old"
  dpkg -i "$new" "$dbgsym_new" >/dev/null
  dpkg -L lumeck lumeck-dbgsym | grep -vx '/\.' >"$listed/new"
  [ "$(lumeck --version | head -n 1)" = "lumeck $(dpkg-deb -f "$new" Version)" ]
  while read -r path; do
    if [ -e "$path" ] && ! grep -qxF "$path" "$listed/new" "$listed/before"; then
      echo "upgrade: $path of the previous build is still there"; return 1
    fi
  done <"$listed/old"
  sort -u "$listed/old" "$listed/new" >"$listed/all"
  # With no conffiles, the removal leaves nothing for the purge: both are checked.
  dpkg -r lumeck-dbgsym lumeck >/dev/null
  left "removal"
  dpkg -P lumeck-dbgsym lumeck >/dev/null 2>&1
  left "purge"
  if dpkg-query -W lumeck lumeck-dbgsym >/dev/null 2>&1; then
    echo "purge: dpkg still knows lumeck"; return 1
  fi
  echo "upgrade from the previous build, remove, purge: $(wc -l <"$listed/all") paths, none left"
}
tools/scratch_system.sh build/scratch bash -c "$(declare -f upgrade); upgrade \"\$@\"" upgrade \
  "$old/${debs[0]}" "$deb" "$old/${debs[1]}" "$dbgsym"
left=$(find build/scratch/usr/upper build/scratch/etc/upper -mindepth 1 ! -type d)
[ -z "$left" ] || fail "files left in /usr or /etc after the purge: $left"
if ls build/scratch/var/upper/lib/dpkg/info/lumeck* >/dev/null 2>&1; then
  fail "dpkg's record of lumeck is left"
fi

status=0
wait "$reprotest_pid" || status=$?
trap - EXIT
[ $status -eq 0 ] || { cat build/reprotest/log; fail "reprotest failed"; }
sed -n '/^Reproduction successful$/,/^However/p' build/reprotest/log | grep -v '^=*$\|^However'
for name in "${debs[@]}"; do
  cmp "$release/$name" "build/reprotest/out/control/$name" ||
    fail "$name of make deb and of reprotest's first build differ"
done
echo "package check: ok (${debs[*]}: lintian, hardening, autopkgtest, upgrade and purge, reprotest)"
