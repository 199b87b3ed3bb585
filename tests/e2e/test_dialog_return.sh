#!/usr/bin/env bash
# Back from the Node dialog, the keyword menu looks exactly as it did before it, characters and
# colours, under each TERM: the screen is rebuilt out of line feeds, back steps and one colour
# change per attribute, and every terminal must place them alike, also when the shell left a
# scrolling region behind.
source "$(dirname "$0")/lib.sh"

# walk TERM [SHELL-COMMANDS]: the commands run in the pane before the program.
walk() {
  launch "$1" 25 "${2:-}
(LC_ALL=C.UTF-8 LANG=C.UTF-8 exec \"$LUMECK\")
echo \$? >\"\$OUT.rc\""
  printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$DIR/tarno.ctl"
  wait_for " Quit Lumeck"
  choose "$EDIT_ITEM"
  wait_for "(A) -"
  keys Enter
  wait_for "$SAVE_ITEM"
  before=$(screen_escapes)
  choose " Node "
  wait_for " Done  "
  keys Enter 1 Enter
  wait_for "     1 "  # the net, right-justified, after the redraw
  keys End Enter
  wait_for " Save control file"
  after=$(screen_escapes)
  if [ "$after" != "$before" ]; then
    diff <(echo "$before" | cat -v) <(echo "$after" | cat -v) | head -20
    fail "$1: the keyword menu differs after the Node dialog"
  fi
  choose "$SAVE_ITEM"
  wait_for " Quit Lumeck"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$1: exit status $(exit_status)"
  grep -q "^NODE 1/7" "$DIR/tarno.ctl" || fail "$1: the new net was not saved"
}

for term in xterm-256color tmux-256color screen-256color linux vt100; do
  walk "$term"
done
walk tmux-256color "printf '\\033[5;12r'"
echo "PASS: return from a dialog"
