#!/usr/bin/env bash
# Fails when a source file is not formatted as clang-format 14 formats it; with --fix, formats
# them (make format). One version, named here only: another one's rules would move lines nobody
# touched. Installed when missing (as root); where it cannot be had, the check is skipped with a
# note.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  if [ "$(id -u)" -eq 0 ] && ! tools/deps.sh "$formatter"; then
    echo "$formatter cannot be installed here"
  fi
  if ! command -v "$formatter" >/dev/null; then
    [ "${1:-}" = --fix ] && { echo "make format needs $formatter"; exit 1; }
    echo "format check skipped: no $formatter"
    exit 0
  fi
fi
sources() { find src tests fuzz bench \( -name '*.cpp' -o -name '*.h' \) -print0; }
if [ "${1:-}" = --fix ]; then
  sources | xargs -0 -r "$formatter" -i
  exit
fi
bad=$(sources | xargs -0 -r -n 20 "$formatter" --dry-run -Werror 2>&1 |
      grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not clang-formatted (run 'make format'):"; echo "$bad"; exit 1
fi
echo "format check: ok"
