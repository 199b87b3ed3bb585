# The command line's writes and the directory's lock: a run that writes waits for it up to five
# seconds and then gives up, writing nothing, against a running session and against any holder;
# looking takes no lock; two writers started together both get through, neither losing the
# other's edit.
source "$(dirname "$0")/lib.sh"

dir="$WORK/files"
mkdir -p "$dir"
write_registry "$dir"
printf 'NODE 1/1\r\n' >"$dir/tarno.ctl"
cp "$dir/tarno.ctl" "$WORK/before"

lumeck() { (cd "$dir" && "$LUMECK" "$@" </dev/null); }

# Another Lumeck holds the lock on the directory itself: a descriptor of it, flocked, kept by a
# sleep that ending ends the lock.
(exec 9<"$dir" && flock 9 && exec sleep 30) >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$dir" true || break; sleep 0.1; done
flock -n "$dir" true && fail "the lock was not taken"

[ "$(lumeck --edit tarno.ctl --get NODE)" = "1/1" ] || fail "--get waited or failed"
lumeck --edit tarno.ctl --set POINTNET=1 --dry-run >/dev/null || fail "--dry-run failed"
[ "$(lumeck --list)" = tarno.ctl ] || fail "--list failed"

started=$(date +%s%N)
err=$(lumeck --edit tarno.ctl --set POINTNET=1 2>&1)
rc=$?
waited=$((($(date +%s%N) - started) / 1000000))
[ "$rc" = 1 ] || fail "exit status $rc while the directory is locked"
[ "$err" = "lumeck: another Lumeck is editing this directory" ] || fail "message: $err"
[ "$waited" -ge 4500 ] || fail "gave up after $waited ms, not five seconds"
cmp -s "$dir/tarno.ctl" "$WORK/before" || fail "tarno.ctl was written while locked"
err=$(lumeck --add-file notes.ctl 2>&1)
[ $? = 1 ] && [ "$err" = "lumeck: another Lumeck is editing this directory" ] ||
  fail "--add-file while locked: $err"
kill "$holder"
wait "$holder" 2>/dev/null

# Two scripts at once: the second waits for the first, then reads what it saved.
lumeck --edit tarno.ctl --add AKA=1:1/1 &
first=$!
lumeck --edit tarno.ctl --add AKA=2:2/2 &
second=$!
wait "$first" || fail "the first writer failed"
wait "$second" || fail "the second writer failed"
akas=$(lumeck --edit tarno.ctl --get AKA | sort | tr '\n' ' ')
[ "$akas" = "1:1/1 2:2/2 " ] || fail "AKA lines after two writers: $akas"
# A session in a terminal holds the directory: the command line's write waits, then gives up.
start xterm-256color 25
wait_for "Quit Lumeck"
(cd "$DIR" && "$LUMECK" --edit tarno.ctl --set POINTNET=1 </dev/null >"$WORK/cli.out" 2>"$WORK/cli.err")
rc=$?
[ "$rc" = 1 ] || fail "exit status $rc beside a session"
[ "$(cat "$WORK/cli.err")" = "lumeck: another Lumeck is editing this directory" ] ||
  fail "beside a session: $(cat "$WORK/cli.err")"
[ -e "$DIR/tarno.ctl" ] && fail "tarno.ctl was written beside a session"
[ "$(cd "$DIR" && "$LUMECK" --edit tarno.ctl --get NODE </dev/null)" = "123/45" ] ||
  fail "--get beside a session"
keys End Enter
[ "$(exit_status)" = 0 ] || fail "the session's exit status $(exit_status)"
(cd "$DIR" && "$LUMECK" --edit tarno.ctl --set POINTNET=1 </dev/null) || fail "after the session"
grep -q "POINTNET 1" "$DIR/tarno.ctl" || fail "the write after the session was not saved"

echo "command line lock: ok (gave up after $waited ms)"
