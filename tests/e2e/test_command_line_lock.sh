# The command line's writes and the directory's lock: a run that writes waits for it up to five
# seconds and then gives up with exit status 75 (try again later), writing nothing, against a
# running session and against any holder, whom it names where the system tells it; looking takes
# no lock; two writers started together both get through, neither losing the other's edit; a run
# inside its caller's lock (`flock DIR COMMAND`, at any depth) goes on at once.
source "$(dirname "$0")/lib.sh"
BUSY="lumeck: another Lumeck is editing this directory"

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
[ "$rc" = 75 ] || fail "exit status $rc while the directory is locked"
# The process that took the lock is gone (flock 9 ended; the sleep holds it): no one is named.
[ "$err" = "$BUSY" ] || fail "message: $err"
[ "$waited" -ge 4500 ] || fail "gave up after $waited ms, not five seconds"
cmp -s "$dir/tarno.ctl" "$WORK/before" || fail "tarno.ctl was written while locked"
# The five seconds are waited once; the other busy locks below wait less (the tests' seam).
export LUMECK_TEST_LOCK_WAIT_MS=200
err=$(lumeck --add-file notes.ctl 2>&1)
[ $? = 75 ] && [ "$err" = "$BUSY" ] || fail "--add-file while locked: $err"
kill "$holder"
wait "$holder" 2>/dev/null

# Two scripts at once: the second waits for the first, then reads what it saved.
unset LUMECK_TEST_LOCK_WAIT_MS
lumeck --edit tarno.ctl --add AKA=1:1/1 &
first=$!
lumeck --edit tarno.ctl --add AKA=2:2/2 &
second=$!
wait "$first" || fail "the first writer failed"
wait "$second" || fail "the second writer failed"
akas=$(lumeck --edit tarno.ctl --get AKA | sort | tr '\n' ' ')
[ "$akas" = "1:1/1 2:2/2 " ] || fail "AKA lines after two writers: $akas"

# Inside the caller's lock: flock DIR COMMAND, the command a shell deeper down, and flock FD on
# a descriptor of the directory passed down. Each goes on at once; the lock stays the caller's.
started=$(date +%s%N)
flock "$dir" "$LUMECK" -C "$dir" --edit tarno.ctl --set POINTNET=2 </dev/null ||
  fail "under flock DIR COMMAND"
flock "$dir" sh -c 'sh -c "cd \"\$1\" && \"\$2\" --add-file b.ctl" sh "$1" "$2"' sh "$dir" "$LUMECK" \
  </dev/null || fail "two shells down under flock DIR COMMAND"
(exec 8<"$dir" && flock 8 && lumeck --edit tarno.ctl --set POINTNET=3) || fail "under flock FD"
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -lt 4500 ] || fail "runs under the caller's lock took $took ms"
[ "$(lumeck --edit tarno.ctl --get POINTNET)" = 3 ] || fail "POINTNET under the caller's lock"
[ "$(lumeck --list | tr '\n' ' ')" = "tarno.ctl b.ctl " ] || fail "the list under the caller's lock"
flock -n "$dir" true || fail "the caller's lock outlived the caller"

# Someone else's lock, held for ever: the run without a terminal that would be a session says so
# at once, and names the holder with their command shown printably (a name of their choosing).
cp "$dir/tarno.ctl" "$WORK/before"
chmod 755 "$WORK"
if [ "$(id -u)" = 0 ]; then
  planted="$WORK/$(printf 'fl\033]2;x\007')"
  cp "$(command -v flock)" "$planted"
  setpriv --reuid=65534 --regid=65534 --clear-groups "$planted" -o "$dir" sleep 30 >/dev/null 2>&1 &
  stranger=$!
  wait_until bash -c "! flock -n $(printf %q "$dir") true"
  err=$( (cd "$dir" && "$LUMECK" </dev/null 2>&1 >/dev/null) )
  rc=$?
  [ "$rc" = 75 ] || fail "a stranger's lock: exit status $rc"
  [ "$err" = "$BUSY"$'\n'"held by pid $stranger (fl\\x1b]2;x\\x07, user nobody)" ] ||
    fail "a stranger's lock: $err"
  cmp -s "$dir/tarno.ctl" "$WORK/before" || fail "tarno.ctl was written beside a stranger's lock"
  kill "$stranger"
  wait "$stranger" 2>/dev/null
fi
# A session in a terminal holds the directory: the command line's write waits, then gives up.
start xterm-256color 25
wait_for "Quit Lumeck"
(cd "$DIR" && LUMECK_TEST_LOCK_WAIT_MS=200 "$LUMECK" --edit tarno.ctl --set POINTNET=1 </dev/null \
  >"$WORK/cli.out" 2>"$WORK/cli.err")
rc=$?
[ "$rc" = 75 ] || fail "exit status $rc beside a session"
[ "$(cat "$WORK/cli.err")" = "$BUSY"$'\n'"held by pid $(program_pid) (lumeck, user $(id -un))" ] ||
  fail "beside a session: $(cat "$WORK/cli.err")"
[ -e "$DIR/tarno.ctl" ] && fail "tarno.ctl was written beside a session"
[ "$(cd "$DIR" && "$LUMECK" --edit tarno.ctl --get NODE </dev/null)" = "123/45" ] ||
  fail "--get beside a session"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "the session's exit status $(exit_status)"
(cd "$DIR" && "$LUMECK" --edit tarno.ctl --set POINTNET=1 </dev/null) || fail "after the session"
grep -q "POINTNET 1" "$DIR/tarno.ctl" || fail "the write after the session was not saved"

echo "command line lock: ok (gave up after $waited ms)"
