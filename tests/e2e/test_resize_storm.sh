# A storm of resizes while a field is typed into: no typed key is lost, a window under 80 x 24
# shows the notice, and the screen ends cell for cell as it would have without the storm.
source "$(dirname "$0")/matrix_lib.sh"

# Typed into the setup's empty Net field: 12345, then Home 9 Right 7 gives 92745.
FIELD_KEYS=(1 2 3 4 5 Home 9 Right 7)
SIZES=("60 20" "100 30" "79 24" "80 23" "132 43" "80 24" "40 10" "81 25" "80 25" "20 5")

open_net_field() {
  start_lumeck "$1" C.UTF-8
  wait_for "Quit Lumeck"
  choose "$NODE_ITEM"
  wait_for " Setup "
  keys Enter
  expect_attrs 5 12 5 "$2" "$1: Net field"
}

# The window size as the program's screen sees it: tmux resizes only when asked.
resize() { t resize-window -t "$TARGET" -x "$1" -y "$2"; }

for setting in "xterm-256color 15/1" "screen 7/1+b"; do
  read -r term field <<<"$setting"
  # The same keys without a storm give the reference screen.
  open_net_field "$term" "$field"
  keys "${FIELD_KEYS[@]}" Enter
  wait_for "│ Net   ││ 92745 │"
  reference=$(settled_escapes)
  choose " Save "
  wait_for "Quit Lumeck"
  choose "$QUIT_ITEM"
  exit_status >/dev/null

  open_net_field "$term" "$field"
  step=0
  for k in "${FIELD_KEYS[@]}"; do
    for _ in 1 2 3 4; do
      resize ${SIZES[$((step % ${#SIZES[@]}))]}
      step=$((step + 1))
      sleep 0.01
    done
    keys "$k"
  done
  # Small: the notice, and the field's keys still waiting.
  resize 70 20
  wait_for "Lumeck needs a window"
  resize 80 25
  keys Enter
  wait_for "│ Net   ││ 92745 │"
  deadline=$((SECONDS + TIMEOUT))
  until [ "$(screen_escapes)" = "$reference" ]; do
    [ $SECONDS -ge $deadline ] &&
      fail "$term: screen after the storm: $(diff <(echo "$reference") <(screen_escapes) | cat -v | head -8)"
    sleep 0.05
  done
  choose " Save "
  wait_for "Quit Lumeck"
  printf '92745/45   \r\n\x1a' | cmp -s - "$DIR/node.cue" || fail "$term: node.cue: $(cat -v "$DIR/node.cue")"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status)"
  expect_terminal_restored
done
echo "resize storm: ok"
