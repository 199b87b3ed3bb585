#!/usr/bin/env bash
# Copies the source tree to DEST: the files git knows (tracked, or new and not ignored) where it is
# a checkout, everything but build/ where it is not (an unpacked source package). The copies are
# readable by all and writable by their owner alone, whatever the umask of the checkout: the
# source tarball made from the copy holds the same modes for everyone.
# Usage: tools/source_copy.sh DEST
set -euo pipefail
dest=${1:?usage: source_copy.sh DEST}
umask 022
cd "$(dirname "$0")/.."
mkdir -p "$dest"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
else
  find . -path ./build -prune -o \( -type f -o -type l \) -printf '%P\0'
fi | tar -c --null --no-recursion --mode=a+rX,go-w -T - | tar -x --no-same-owner -C "$dest"
