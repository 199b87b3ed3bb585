# A command-line save cut short (kill -9 while its temporary file is being written, as a cron
# job's run may be) leaves that temporary behind; the next command-line run that saves the same
# file clears it under the lock, as a session's start does. What it clears is its own: another
# user's planted temporaries, a link planted under such a name, and the leftovers of files the
# run does not save stay, and the runs that write nothing clear nothing.
source "$(dirname "$0")/faults_lib.sh"
need_strace

dir="$WORK/shared"
mkdir "$dir"
write_registry "$dir"
printf 'NODE 1/1\r\n' >"$dir/tarno.ctl"
chmod 1777 "$dir"
chmod 755 "$WORK"

# cut_short ARG...: the run held at its fsync (its temporary written) and killed there.
cut_short() {
  local log="$WORK/strace.log" pidfile="$WORK/cut.pid"
  rm -f "$pidfile"
  (cd "$dir" && exec strace -f -o "$log" -e trace=fsync -e inject=fsync:delay_enter=1500000 \
     sh -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$LUMECK" "$@" </dev/null >/dev/null 2>&1) &
  local tracer=$!
  wait_until test -s "$pidfile"
  wait_until has_temporary "$dir"
  kill -KILL "$(cat "$pidfile")"
  wait "$tracer" 2>/dev/null
}
lumeck() { (cd "$dir" && "$LUMECK" "$@" </dev/null); }

# Each write run's own leftover, then that run again: the leftover goes.
for run in "--edit tarno.ctl --set POINTNET=1" "--add-file b.ctl" "--set-node 1/2"; do
  # shellcheck disable=SC2086
  cut_short $run
  left=$(temporaries "$dir")
  [ "$(echo "$left" | wc -l)" = 1 ] || fail "$run cut short left: $left"
  # The runs that write nothing leave it.
  lumeck --edit tarno.ctl --get NODE >/dev/null
  lumeck --edit tarno.ctl --set POINTNET=3 --dry-run >/dev/null
  lumeck --list >/dev/null
  [ "$(temporaries "$dir")" = "$left" ] || fail "a run that only looks cleared $left"
  # shellcheck disable=SC2086
  lumeck $run >/dev/null || fail "$run after the cut"
  [ -z "$(temporaries "$dir")" ] || fail "$run left $(temporaries "$dir") behind"
  echo "PASS: $run clears its own leftover $left"
done

# Another user's: planted as nobody under the names a save of tarno.ctl would leave, one a
# file and one a link to a file of root's. Root's own leftover of a file the run does not save.
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
as_nobody sh -c "cd $(printf %q "$dir") && printf planted >.tarno.ctl.lumeck-77.tmp &&
                 printf planted >.tarno.ctl.lumeck-0123456789abcdef.tmp &&
                 ln -s /etc/hostname .tarno.ctl.lumeck-78.tmp"
printf 'cut short' >"$dir/.notes.ctl.lumeck-5.tmp"
cp /etc/hostname "$WORK/hostname"
cut_short --edit tarno.ctl --set POINTNET=4
lumeck --edit tarno.ctl --set POINTNET=5 || fail "the save beside planted temporaries"
[ "$(temporaries "$dir" | tr '\n' ' ')" = ".notes.ctl.lumeck-5.tmp .tarno.ctl.lumeck-0123456789abcdef.tmp .tarno.ctl.lumeck-77.tmp .tarno.ctl.lumeck-78.tmp " ] ||
  fail "left after the save: $(temporaries "$dir" | tr '\n' ' ')"
[ "$(stat -c %U "$dir/.tarno.ctl.lumeck-77.tmp")" = nobody ] || fail "the planted file changed"
[ -L "$dir/.tarno.ctl.lumeck-78.tmp" ] || fail "the planted link went"
cmp -s /etc/hostname "$WORK/hostname" || fail "the link's target changed"
[ "$(lumeck --edit tarno.ctl --get POINTNET)" = 5 ] || fail "POINTNET after the save"
echo "PASS: another user's temporaries, a planted link and other files' leftovers stay"
