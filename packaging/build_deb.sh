#!/usr/bin/env bash
# Builds the Debian packages from a release tree: lumeck, with the files as `cmake --install`
# lays them out under /usr and the program stripped, and lumeck-dbgsym, with the program's debug
# symbols in /usr/lib/debug/.build-id/ as debhelper's dh_strip keeps them.
#
# One commit gives the same bytes wherever and whenever it is built: every time stamp is
# SOURCE_DATE_EPOCH (the commit's time unless the environment sets it), the tree's owners and
# modes are fixed, and dpkg-deb lists the members in order.
# Usage: packaging/build_deb.sh BUILD_DIR   (writes BUILD_DIR/lumeck_VERSION_ARCH.deb and the
# -dbgsym package beside it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: build_deb.sh BUILD_DIR}" && pwd)
"$here/../tools/deps.sh" dpkg-dev binutils >/dev/null
umask 022
export LC_ALL=C

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) ||
    { echo "build_deb.sh: not a git checkout: set SOURCE_DATE_EPOCH"; exit 1; }
fi
export SOURCE_DATE_EPOCH

maintainer='Lumeck developers <lumeck@localhost>'
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "build_deb.sh: $build is no configured build tree"; exit 1; }

# The trees stand where debhelper puts them, beside the control file dpkg-shlibdeps reads.
work=$build/deb
rm -rf "$work"
root=$work/debian/lumeck
dbgsym=$work/debian/lumeck-dbgsym
mkdir -p "$work/debian" "$root/DEBIAN" "$dbgsym/DEBIAN"
printf 'Source: lumeck\n\nPackage: lumeck\nArchitecture: any\n' >"$work/debian/control"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

doc=$root/usr/share/doc/lumeck
sed "s/@MAINTAINER@/$maintainer/" "$here/changelog" | gzip -9n >"$doc/changelog.gz"
install -D -m 644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/lumeck"

# The debug symbols go to the file the build id names; the program keeps a link to it.
program=$root/usr/bin/lumeck
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
[ -n "$build_id" ] || { echo "build_deb.sh: the program has no build id"; exit 1; }
debug=$dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
mkdir -p "$(dirname "$debug")" "$dbgsym/usr/share/doc"
objcopy --only-keep-debug --compress-debug-sections "$program" "$debug"
chmod 644 "$debug"
strip --remove-section=.comment --remove-section=.note "$program"
objcopy --add-gnu-debuglink="$debug" "$program"
ln -s lumeck "$dbgsym/usr/share/doc/lumeck-dbgsym"

# Depends: the libraries the program links, as dpkg-shlibdeps words them.
depends=$(cd "$work" && dpkg-shlibdeps -O "${program#"$work"/}" | sed -n 's/^shlibs:Depends=//p')

# control: the template's fields filled in; md5sums of every file, in order.
package() {
  local tree=$1 template=$2 name
  name=$(sed -n 's/^Package: //p' "$template")
  (cd "$tree" && find usr -type f -print0 | sort -z | xargs -0 -r md5sum) >"$tree/DEBIAN/md5sums"
  sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAINTAINER@/$maintainer/" \
      -e "s/@SIZE@/$(du -sk --apparent-size --exclude=DEBIAN "$tree" | cut -f1)/" \
      -e "s/@DEPENDS@/$depends/" -e "s/@BUILD_ID@/$build_id/" "$template" >"$tree/DEBIAN/control"
  find "$tree" -type d -exec chmod 755 {} +
  find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$build/${name}_${version}_${arch}.deb" >/dev/null
  echo "$build/${name}_${version}_${arch}.deb"
}
package "$root" "$here/control"
package "$dbgsym" "$here/control-dbgsym"
