#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f fuzz/CMakeLists.txt ]; then echo "fuzz: no targets yet"; exit 0; fi
# libclang-rt-dev is the runtime of whatever clang is the default one.
tools/deps.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  cp -r fuzz/seeds/"${name#fuzz_}"/. "$corpus"/ 2>/dev/null || true
  echo "fuzz: $name"
  mkdir -p build/fuzz/artifacts
  if ! "$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 -timeout=5 \
      -artifact_prefix=build/fuzz/artifacts/ "$corpus" >"$corpus.log" 2>&1; then
    tail -n 40 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
    echo "fuzz: $name failed; the input is in build/fuzz/artifacts/"
    exit 1
  fi
  tail -n 1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
