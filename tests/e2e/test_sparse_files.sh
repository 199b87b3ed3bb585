# Files of holes planted where Lumeck reads (as the account that owns a shared directory may):
# a tarno.cue and a node.cue whose lines are followed by 900 MB of holes, and a listed control
# file of 900 MB (or 100 GB) of holes. Root's runs, under a limit of 400 MB of address space
# that a read by the file's size could never keep to: the registry files are read as far as their
# format reaches and work as small ones do; the control file is refused, naming its size (exit
# status 2 without a terminal, the message box in the full screen), and nothing is written.
source "$(dirname "$0")/lib.sh"

AS_OWNER=()
[ "$(id -u)" = 0 ] && AS_OWNER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$WORK"

planted() {
  printf ' 2 \r\ntarno.ctl\r\nnotes.ctl\r\n\x1a' >"$1/tarno.cue"
  printf '123/45     \r\n\x1a' >"$1/node.cue"
  printf 'NODE 120/7\r\n\x1a' >"$1/tarno.ctl"
  chmod 1777 "$1"
  chmod 666 "$1"/*
  "${AS_OWNER[@]}" sh -c 'cd "$1" && truncate -s +900M tarno.cue node.cue &&
                          truncate -s 900M notes.ctl' sh "$1"
}
limited() { (cd "$DIR" && ulimit -v 400000 && "$LUMECK" "$@" </dev/null); }
state() { (cd "$1" && ls -A && stat -c '%n %s %i' -- * && head -c 64 tarno.cue | md5sum); }
TOO_LARGE="lumeck: notes.ctl: too large: 943718400 bytes (at most 64 MiB are read)"

start_with planted xterm-256color 25 C.UTF-8
wait_for "Quit Lumeck"
state "$DIR" >"$WORK/before"

[ "$(limited --list | tr '\n' ' ')" = "tarno.ctl notes.ctl " ] || fail "--list of a tarno.cue of holes"
[ "$(limited --edit tarno.ctl --get NODE)" = 120/7 ] || fail "--get beside a node.cue of holes"
err=$(limited --check 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] && [ "$err" = "$TOO_LARGE" ] || fail "--check: $rc $err"
for run in "--print notes.ctl" "--edit notes.ctl --get NODE"; do
  # shellcheck disable=SC2086
  err=$(limited $run 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 2 ] && [ "$err" = "$TOO_LARGE" ] || fail "$run: $rc $err"
done
truncate -s 100G "$DIR/notes.ctl"
err=$(limited --print notes.ctl 2>&1 >/dev/null)
[ "$err" = "lumeck: notes.ctl: too large: 107374182400 bytes (at most 64 MiB are read)" ] ||
  fail "100 GB of holes: $err"
truncate -s 900M "$DIR/notes.ctl"
echo "PASS: the command line reads the registry files' lines and refuses the control file"

# The session: the control file of holes is told in the box, and the session goes on.
choose "$EDIT_ITEM"
wait_for "(B) -"
choose " (B) - "
wait_for "Press any key to continue"
screen | grep -qF "Cannot read notes.ctl" || fail "the box does not name the file"
screen | grep -qF "too large: 943718400 bytes" || fail "the box does not give the size"
keys x
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "after the box: exit status $(exit_status)"
expect_terminal_restored
state "$DIR" | cmp -s - "$WORK/before" || fail "files changed: $(state "$DIR")"
echo "PASS: the session tells the control file of holes and goes on"

# The writes, once the session is gone: the control file of holes is refused as it was read, and
# a save over a registry file of holes would read it whole to compare: refused, nothing written.
err=$(limited --edit notes.ctl --set POINTNET=1 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] && [ "$err" = "$TOO_LARGE" ] || fail "--edit --set: $rc $err"
err=$(limited --add-file c.ctl 2>&1 >/dev/null)
rc=$?
[ "$rc" = 1 ] && [ "$err" = "lumeck: tarno.cue: too large: 943718428 bytes (at most 64 MiB are read)" ] ||
  fail "--add-file over a tarno.cue of holes: $rc $err"
state "$DIR" | cmp -s - "$WORK/before" || fail "files changed: $(state "$DIR")"
echo "PASS: no save over a registry file of holes"
