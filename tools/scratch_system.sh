#!/usr/bin/env bash
# Runs a command as root in a mount namespace of its own, with /usr, /etc and /var under writable
# layers in LAYERS (LAYERS/usr/upper and so on): what it installs or removes there is seen by it
# alone and is gone when it ends, so that the tests of others on this machine never meet it.
# What the command left behind stands in the upper layers afterwards.
# Usage: tools/scratch_system.sh LAYERS COMMAND [ARG ...]
set -euo pipefail
layers=$(realpath -m "${1:?usage: scratch_system.sh LAYERS COMMAND [ARG ...]}")
shift
[ $# -gt 0 ] || { echo "scratch_system.sh: no command"; exit 2; }
rm -rf "$layers"
for dir in usr etc var; do mkdir -p "$layers/$dir/upper" "$layers/$dir/work"; done
exec unshare --mount --propagation private -- bash -c '
  set -e
  for dir in usr etc var; do
    mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$0/$dir/upper,workdir=$0/$dir/work" "/$dir"
    [ "$(findmnt -n -o FSTYPE "/$dir")" = overlay ] ||
      { echo "scratch: /$dir is not laid over"; exit 1; }
  done
  exec "$@"' "$layers" "$@"
