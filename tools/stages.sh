#!/usr/bin/env bash
# Runs independent stages side by side, each one's output going to build/logs/NAME.log. A line
# tells as each stage ends; a stage that fails has its log printed whole. Fails when any fails.
# Usage: tools/stages.sh NAME COMMAND [NAME COMMAND ...]   (each COMMAND a line for bash)
set -uo pipefail
cd "$(dirname "$0")/.."
logs=build/logs
mkdir -p "$logs"

declare -A name_of started
for ((; $# >= 2; )); do
  bash -c "$2" >"$logs/$1.log" 2>&1 </dev/null &
  name_of[$!]=$1
  started[$1]=$SECONDS
  shift 2
done
[ $# -eq 0 ] || { echo "stages: a NAME without its COMMAND: $1"; exit 2; }

failed=()
while [ ${#name_of[@]} -gt 0 ]; do
  wait -n -p pid
  status=$?
  name=${name_of[$pid]}
  unset "name_of[$pid]"
  took=$((SECONDS - started[$name]))
  if [ $status -eq 0 ]; then
    last=$(tail -n 1 "$logs/$name.log")
    echo "$name: ok in ${took}s${last:+ ($last)}"
    # A test runner's own closing count, where the stage ran one, stands on a line of its own,
    # named for the stage, so that two counts (the debug build's, the ASan build's) read apart.
    grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$name.log" |
      tail -n 1 | sed "s/^/$name: /"
  else
    echo "$name: FAILED (exit status $status) after ${took}s; its log, $logs/$name.log:"
    sed 's/^/  | /' "$logs/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
