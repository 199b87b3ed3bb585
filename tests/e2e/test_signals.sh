# SIGTERM, SIGHUP, SIGINT and SIGQUIT at the main menu restore the terminal and end the program
# without writing a file; a crash signal restores the terminal too before the program dies of it.
source "$(dirname "$0")/lib.sh"

for signal in TERM HUP INT QUIT SEGV; do
  start xterm-256color 25
  cp "$DIR/tarno.cue" "$WORK/tarno.before"
  cp "$DIR/node.cue" "$WORK/node.before"
  wait_for "Quit Lumeck"
  keys Down
  expect_highlight 2
  kill -s "$signal" "$(program_pid)"
  status=$(exit_status)
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "SIG$signal: exit status $status, not $expected"
  expect_terminal_restored
  cmp -s "$DIR/tarno.cue" "$WORK/tarno.before" || fail "SIG$signal: tarno.cue changed"
  cmp -s "$DIR/node.cue" "$WORK/node.before" || fail "SIG$signal: node.cue changed"
  [ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.cue')" ] || fail "SIG$signal: files: $(ls -A "$DIR")"
done

# Ctrl+C is a key like any other: the menu beeps at it and stays.
start xterm-256color 25
wait_for "Quit Lumeck"
keys C-c Down
expect_highlight 2
exited && fail "Ctrl+C ended the program"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after Ctrl+C"


# Stopped from a shell with job control, the program gives the terminal back; brought back to
# the foreground, it takes the terminal again and draws its screen.
launch xterm-256color 25 "$(cat <<SCRIPT
set -m
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; LC_ALL=C.UTF-8 exec "$LUMECK")
stty -g >"\$OUT.stopped"
fg >/dev/null
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)"
wait_for "Quit Lumeck"
keys Down
expect_highlight 2
kill -s TSTP "$(program_pid)"
wait_until test -s "$WORK/out$RUN.stopped"
cmp -s "$WORK/out$RUN.before" "$WORK/out$RUN.stopped" || fail "terminal not restored while stopped"
wait_for "Quit Lumeck"
expect_highlight 2
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after a stop"
expect_terminal_restored
echo "signals: ok"
