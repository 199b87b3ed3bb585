#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over every source file; any warning fails.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || tools/deps.sh clang-tidy
[ -f build/default/compile_commands.json ] || { echo "tidy: configure the default preset first"; exit 1; }
out=$(find src -name '*.cpp' -print0 |
      xargs -0 -P "$(nproc)" -n 4 clang-tidy -p build/default --quiet \
            --extra-arg=-Wno-unknown-warning-option 2>/dev/null | grep -E 'warning:|error:' || true)
if [ -n "$out" ]; then
  echo "clang-tidy:"; echo "$out"; exit 1
fi
echo "tidy check: ok"
