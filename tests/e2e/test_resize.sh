# A window too small for the screen shows a notice; keys typed meanwhile are kept, and the
# screen comes back whole when the window is large enough again.
source "$(dirname "$0")/lib.sh"

for term in xterm-256color vt100; do
  start "$term" 25
  wait_for "Quit Lumeck"
  t resize-window -t "$TARGET" -x 60 -y 25
  wait_for "Lumeck needs a window"
  keys Down Down
  t resize-window -t "$TARGET" -x 80 -y 23
  sleep 0.2
  screen | grep -qF "Lumeck needs a window" || fail "$term: notice gone at 80 x 23"
  t resize-window -t "$TARGET" -x 100 -y 30
  wait_for "Quit Lumeck"
  expect_highlight 3
  screen | grep -qF "Lumeck needs" && fail "$term: notice left on the screen"
  row1=$(screen | sed -n 1p)
  [[ ${row1:29:1} == [┌l] ]] || fail "$term: the screen is not at the top left"  # l: vt100 line drawing
  [ -z "$(screen | sed -n 26p | tr -d ' ')" ] || fail "$term: row 26 is not blank"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status)"
  expect_terminal_restored
done
echo "resize: ok"
