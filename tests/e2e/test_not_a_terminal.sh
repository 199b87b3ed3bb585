# Without a terminal it can drive on standard input and output the program says so in one line
# and ends with exit status 2.
source "$(dirname "$0")/lib.sh"

check() {
  local what=$1 status=$2 err=$3
  [ "$status" = 2 ] || fail "$what: exit status $status, not 2"
  [ "$(wc -l <"$err")" = 1 ] || fail "$what: message is not one line: $(cat "$err")"
  grep -qE '^lumeck: .*terminal' "$err" || fail "$what: message: $(cat "$err")"
}

mkdir "$WORK/plain" && write_registry "$WORK/plain"
(cd "$WORK/plain" && "$LUMECK" </dev/null >"$WORK/stdout" 2>"$WORK/stderr")
check "stdin from /dev/null" $? "$WORK/stderr"
[ ! -s "$WORK/stdout" ] || fail "wrote to standard output: $(cat "$WORK/stdout")"

# Standard input not a terminal, output a terminal: the terminal is left alone.
cat >"$WORK/stdin.sh" <<SCRIPT
cd "$WORK/plain"; stty -g >"$WORK/stdin.before"
"$LUMECK" </dev/null 2>"$WORK/stdin.err"; echo \$? >"$WORK/stdin.rc"
stty -g >"$WORK/stdin.after"; exec sleep 600
SCRIPT
t new-session -d -s stdin -x 80 -y 25 "bash $WORK/stdin.sh"
wait_until test -s "$WORK/stdin.after"
check "stdin from /dev/null, stdout a terminal" "$(cat "$WORK/stdin.rc")" "$WORK/stdin.err"
grep -q 'standard input' "$WORK/stdin.err" || fail "stdin not a terminal: $(cat "$WORK/stdin.err")"
cmp -s "$WORK/stdin.before" "$WORK/stdin.after" || fail "stdin not a terminal: settings changed"
[ -z "$(t capture-pane -p -t stdin | tr -d ' \n')" ] || fail "stdin not a terminal: wrote to the screen"

# Standard input a terminal, output a pipe.
start xterm-256color 25
t kill-session -t "$TARGET"
cat >"$WORK/pipe.sh" <<SCRIPT
cd "$DIR"; "$LUMECK" 2>"$WORK/pipe.err" | cat >/dev/null; echo \${PIPESTATUS[0]} >"$WORK/pipe.rc"
exec sleep 600
SCRIPT
t new-session -d -s pipe -x 80 -y 25 "bash $WORK/pipe.sh"
wait_until test -s "$WORK/pipe.rc"
check "stdout a pipe" "$(cat "$WORK/pipe.rc")" "$WORK/pipe.err"

# A terminal type the program cannot drive is refused the same way.
for term in nosuchterm dumb; do
  launch xterm-256color 25 "TERM=$term \"$LUMECK\" 2>\"\$OUT.err\"; echo \$? >\"\$OUT.rc\""
  check "TERM=$term" "$(exit_status)" "$WORK/out$RUN.err"
done

[ "$(ls "$WORK/plain")" = "$(printf 'node.cue\ntarno.cue')" ] || fail "files appeared: $(ls "$WORK/plain")"
echo "not a terminal: ok"
