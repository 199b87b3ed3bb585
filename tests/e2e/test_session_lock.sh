# One session per directory. A second session there is refused before it touches the terminal
# or a file: the busy line on standard error and the holder named on a second, exit status 75
# (try again later). The same directory reached through a link or "..", and a script holding
# `flock .`, count the same; a session inside the caller's lock is refused all the same. --check and --print work beside
# a session, and a session killed with kill -9 leaves the directory free.
source "$(dirname "$0")/lib.sh"

BUSY="lumeck: another Lumeck is editing this directory"
shared="$WORK/shared"
mkdir "$shared"
write_registry "$shared"
printf 'NODE 120/7\r\n\x1a' >"$shared/tarno.ctl"
ln -s shared "$WORK/link"
mkdir "$WORK/elsewhere"
tree_state() {
  (cd "$1" && find . -printf '%p %y %i %m %s %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}

# session DIR ARG...: the program started in DIR with the ARGs, in a new terminal of its own.
nothing() { :; }
session() {
  local dir=$1 args=""
  shift
  [ $# -gt 0 ] && args=$(printf ' %q' "$@")
  launch xterm-256color 25 "$(cat <<SCRIPT
cd $(printf %q "$dir")
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; exec "$LUMECK"$args 2>"\$OUT.err")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)" nothing
}

# expect_refused WHAT HOLDER: the current run ended at once with the busy line and the holder
# named ("held by pid N (COMMAND, user NAME)"), the terminal as it was.
expect_refused() {
  [ "$(exit_status)" = 75 ] || fail "$1: exit status $(exit_status), not 75"
  [ "$(stderr_text)" = "$BUSY"$'\n'"held by $2" ] || fail "$1: standard error: $(stderr_text)"
  expect_terminal_restored
  tree_state "$shared" | cmp -s - "$WORK/state" || fail "$1: the directory changed"
}

session "$shared"
first=$RUN first_target=$TARGET
wait_for "Quit Lumeck"
tree_state "$shared" >"$WORK/state"
holder="pid $(program_pid) (lumeck, user $(id -un))"

session "$shared"
expect_refused "a second session" "$holder"
session "$WORK/elsewhere" -C ../link
expect_refused "-C through a link" "$holder"
session "$WORK/elsewhere" -C "$shared/../shared/."
expect_refused "-C through .." "$holder"
# Without a terminal as well: the lock is told, not the terminal.
(cd "$shared" && "$LUMECK" </dev/null >/dev/null 2>"$WORK/err")
[ $? = 75 ] && [ "$(cat "$WORK/err")" = "$BUSY"$'\n'"held by $holder" ] ||
  fail "no terminal: $? $(cat "$WORK/err")"

# The modes that only look work beside the session.
out=$(cd "$shared" && "$LUMECK" --check </dev/null 2>&1) || fail "--check beside a session: $out"
[ -z "$out" ] || fail "--check beside a session: $out"
out=$(cd "$shared" && "$LUMECK" --print tarno.ctl </dev/null 2>&1) || fail "--print: $out"
[[ $out == "NODE 120/7"* ]] || fail "--print beside a session: $out"
tree_state "$shared" | cmp -s - "$WORK/state" || fail "--check or --print changed the directory"

# kill -9 leaves no lock behind: the next session starts and quits as always.
kill -KILL "$(cat "$WORK/out$first.pid")"
wait_until test -s "$WORK/out$first.rc"
[ "$(cat "$WORK/out$first.rc")" = 137 ] || fail "kill -9: exit status $(cat "$WORK/out$first.rc")"
session "$shared"
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "after kill -9: exit status $(exit_status)"
t kill-session -t "$first_target"

# A script that holds `flock .` while it rewrites the files keeps a session out.
flock -o "$shared" sleep 30 >/dev/null 2>&1 &
holder=$!
wait_until bash -c "! flock -n $(printf %q "$shared") true"
session "$shared"
expect_refused "a script's flock" "pid $holder (flock, user $(id -un))"
kill "$holder"
wait "$holder" 2>/dev/null
# A session is one a directory, even inside its caller's lock: whatever else the caller started
# under that lock (a terminal multiplexer's panes, say) shares it.
launch xterm-256color 25 "$(cat <<SCRIPT
cd $(printf %q "$shared")
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; exec flock . "$LUMECK" 2>"\$OUT.err")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)" nothing
expect_refused "a session inside the caller's lock" "pid $(program_pid) (flock, user $(id -un))"
session "$shared"
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "after the script: exit status $(exit_status)"

echo "session lock: ok"
