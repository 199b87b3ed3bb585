#!/usr/bin/env bash
# Fails when a source file is not clang-formatted. Skipped with a note when clang-format is absent.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  [ "$(id -u)" -eq 0 ] && tools/deps.sh clang-format || { echo "format check skipped: no clang-format"; exit 0; }
fi
bad=$(find src tests fuzz bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
      xargs -0 -r -n 20 clang-format --dry-run -Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
if [ -n "$bad" ]; then
  echo "Not clang-formatted (run 'make format'):"; echo "$bad"; exit 1
fi
echo "format check: ok"
