# Listed names that are no regular file: a named pipe (which would hang a plain open for good), a
# link to /dev/zero (which would be read until memory runs out) and a link that loops. Each is
# reported in the message box within a second, and any key leads back to the main menu.
source "$(dirname "$0")/lib.sh"

not_regular_files() {
  write_registry "$1"
  printf ' 3 \r\npipe.ctl\r\nzero.ctl\r\nloop.ctl\r\n\x1a' >"$1/tarno.cue"
  mkfifo "$1/pipe.ctl"
  ln -s /dev/zero "$1/zero.ctl"
  ln -s loop.ctl "$1/loop.ctl"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_with not_regular_files xterm-256color 25 C.UTF-8
wait_for "Quit Lumeck"
timings=""
# The pick list's letter, the name, and the reason shown.
cases=(A pipe.ctl "Not a regular file"
       B zero.ctl "Not a regular file"
       C loop.ctl "Too many levels of symbolic links")
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  letter=${cases[$i]} name=${cases[$((i + 1))]} reason=${cases[$((i + 2))]}
  choose "$EDIT_ITEM"
  wait_for "(C) -"
  to_item " ($letter) - "
  started=$(now_ms)
  keys Enter
  wait_for "Press any key to continue"
  took=$(($(now_ms) - started))
  screen | grep -qF "Cannot read $name" || fail "$name: the message does not name the file"
  screen | grep -qF "$reason" || fail "$name: the message does not say: $reason"
  [ "$took" -lt 1000 ] || fail "$name: the message took ${took} ms"
  timings+=" $name ${took} ms,"
  keys x
  wait_for "Quit Lumeck"
  expect_highlight 1
done
[ -p "$DIR/pipe.ctl" ] || fail "the pipe was replaced"
[ "$(readlink "$DIR/zero.ctl")" = /dev/zero ] || fail "the link to /dev/zero changed"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
echo "not regular files: ok (message shown after:${timings%,})"
