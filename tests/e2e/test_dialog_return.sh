#!/usr/bin/env bash
# Back from the Node dialog, the keyword menu looks exactly as it did before it, characters and
# colours, under each TERM: the screen is rebuilt out of line feeds, back steps and one colour
# change per attribute, and every terminal must place them alike.
source "$(dirname "$0")/lib.sh"

for term in xterm-256color tmux-256color screen-256color linux vt100; do
  start "$term" 25
  printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$DIR/tarno.ctl"
  wait_for " Quit Lumeck"
  keys Enter
  wait_for "(A) -"
  keys Enter
  wait_for " Save control file"
  before=$(screen_escapes)
  keys Enter
  wait_for " Done  "
  keys Enter 1 Enter
  wait_for "│     1 │"
  keys End Enter
  wait_for " Save control file"
  after=$(screen_escapes)
  if [ "$after" != "$before" ]; then
    diff <(echo "$before" | cat -v) <(echo "$after" | cat -v) | head -20
    fail "$term: the keyword menu differs after the Node dialog"
  fi
  keys End Enter
  wait_for " Quit Lumeck"
  keys Up Enter
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status)"
  grep -q "^NODE 1/7" "$DIR/tarno.ctl" || fail "$term: the new net was not saved"
done
echo "PASS: return from a dialog"
