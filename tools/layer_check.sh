#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it, or when the folders include each other
# in a loop. A folder is the directory a file lives in (src/screens/editors, src/tui, ...).
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom to top. Folders on one line stand side by side and must not include each other.
LAYERS=(
  "text"
  "files"
  "ctlfile registry"
  "edits session"
  "tui"
  "kit"
  "screens/help"
  "screens/registry"
  "screens/editors"
  "app"
)

declare -A level
for i in "${!LAYERS[@]}"; do
  for folder in ${LAYERS[$i]}; do level[$folder]=$i; done
done

status=0
while IFS= read -r -d '' file; do
  from=$(dirname "${file#src/}")
  [ "$from" = "." ] && continue  # main.cpp stands above everything
  if [ -z "${level[$from]+set}" ]; then
    echo "layer check: $from is in no layer (add it to tools/layer_check.sh)"; status=1; continue
  fi
  while IFS= read -r included; do
    to=$(dirname "$included")
    [ "$to" = "$from" ] && continue
    if [ -z "${level[$to]+set}" ]; then
      echo "layer check: $file includes $included, of no known folder"; status=1
    elif [ "${level[$to]}" -ge "${level[$from]}" ]; then
      echo "layer check: $file ($from) includes $included ($to), which is not below it"; status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -print0 -o -name '*.h' -print0)

# The runs without a terminal (src/app/*_mode.*) load and save through the layers below the
# screens and include nothing of them.
for file in src/app/*_mode.cpp src/app/*_mode.h; do
  if included=$(grep -E '^#include "(screens/|kit/)' "$file"); then
    echo "layer check: $file, a run without a terminal, includes a screen's header: $included"
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "layer check: ok"
exit "$status"
