#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly over its seeds, all at once.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f fuzz/CMakeLists.txt ]; then echo "fuzz: no targets yet"; exit 0; fi
# libclang-rt-dev is the runtime of whatever clang is the default one.
tools/deps.sh clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
mkdir -p build/fuzz/artifacts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stages=()
for target in build/fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir "$work/$name"
  cp -r fuzz/seeds/"${name#fuzz_}"/. "$work/$name"/ 2>/dev/null || true
  stages+=("$name" "$(printf '%q ' "$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=4096 \
    -timeout=5 -artifact_prefix=build/fuzz/artifacts/ "$work/$name")")
done
[ ${#stages[@]} -gt 0 ] || { echo "fuzz: no targets built"; exit 1; }
tools/stages.sh "${stages[@]}" || { echo "fuzz: the failing inputs are in build/fuzz/artifacts/"; exit 1; }
