#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over every source file; any warning fails. One
# version, named here only and of the family clang-format is: another one's checks would find
# faults nobody wrote. Installed when missing (as root); where it cannot be had, the check is
# skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=clang-tidy-14
if ! command -v "$tidy" >/dev/null; then
  if [ "$(id -u)" -eq 0 ] && ! tools/deps.sh "$tidy"; then
    echo "$tidy cannot be installed here"
  fi
  if ! command -v "$tidy" >/dev/null; then
    echo "tidy check skipped: no $tidy"
    exit 0
  fi
fi
[ -f build/default/compile_commands.json ] || { echo "tidy: configure the default preset first"; exit 1; }
out=$(find src -name '*.cpp' -print0 |
      xargs -0 -P "$(nproc)" -n 4 "$tidy" -p build/default --quiet \
            --extra-arg=-Wno-unknown-warning-option 2>/dev/null | grep -E 'warning:|error:' || true)
if [ -n "$out" ]; then
  echo "clang-tidy:"; echo "$out"; exit 1
fi
echo "tidy check: ok ($tidy)"
