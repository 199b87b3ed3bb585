# A directory that its user may enter and write but not list: TARNO.CUE and NODE.CUE, written in
# upper case as DOS leaves them, cannot be found by a lookup that ignores case. That is a file
# error naming the directory (exit 2 for --check and --print), never a first run that would write
# a new tarno.cue and a blank node.cue beside them. Nor can such a directory be locked: every run
# that writes, the full screen first, stops before it reads anything (exit status 1), while the
# runs that only look go on.
source "$(dirname "$0")/lib.sh"

trap 'chmod -R u+rwx "$WORK" 2>/dev/null; cleanup' EXIT

# Root reads any directory: as root the program runs as nobody, in a directory of mode 0733 that
# is not its own; otherwise the directory is the user's own, of mode 0333.
if [ "$(id -u)" = 0 ]; then
  AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
  MODE=733
else
  AS=""
  MODE=333
fi

dos_files() {
  printf ' 1 \r\ntarno.ctl\r\n\x1a' >"$1/TARNO.CUE"
  printf '123/45     \r\n\x1a' >"$1/NODE.CUE"
  printf 'NODE 120/7\r\n\x1a' >"$1/tarno.ctl"
  chmod 644 "$1"/*
  chmod "$MODE" "$1"
}
# The directory's files, their modes and bytes, read as root or its owner may.
contents() {
  (cd "$1" && chmod u+r . && ls -A && md5sum -- * && stat -c '%n %a %s' -- * && chmod "$MODE" .)
}
# session PREPARE: the program, as that user, in a new terminal and a directory PREPARE fills.
session() {
  launch xterm-256color 25 "$(cat <<SCRIPT
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; LC_ALL=C.UTF-8 LANG=C.UTF-8 exec $AS "$LUMECK" 2>"\$OUT.err")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)" "$1"
}
mkdir "$WORK/expected"
dos_files "$WORK/expected"
UNLOCKABLE="lumeck: cannot lock this directory: it cannot be read (give it read permission, or run elsewhere)"
session dos_files
[ "$(exit_status)" = 1 ] || fail "exit status $(exit_status), not 1"
expect_terminal_restored
[ "$(stderr_text)" = "$UNLOCKABLE" ] || fail "standard error: $(stderr_text)"

# The modes that only look say the same, with their own exit status.
for mode in --check "--print tarno.ctl"; do
  # shellcheck disable=SC2086
  err=$(cd "$DIR" && $AS "$LUMECK" $mode </dev/null 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 2 ] || fail "$mode: exit status $rc, not 2"
  [ "$err" = "lumeck: $DIR: Permission denied" ] || fail "$mode: standard error: $err"
done
[ "$(contents "$DIR")" = "$(contents "$WORK/expected")" ] ||
  fail "files changed: $(contents "$DIR")"

# Names found as written need no listing: the runs that only look work there, a listed file not
# on disk yet included. Every run that writes stops with the one line, writing nothing.
exact_names() {
  write_registry "$1"
  printf ' 2 \r\ntarno.ctl\r\nnew.ctl\r\n\x1a' >"$1/tarno.cue"
  printf 'NODE 120/7\r\n\x1a' >"$1/tarno.ctl"
  chmod 666 "$1"/*
  chmod "$MODE" "$1"
}
session exact_names
[ "$(exit_status)" = 1 ] || fail "exact names: exit status $(exit_status)"
expect_terminal_restored
[ "$(stderr_text)" = "$UNLOCKABLE" ] || fail "exact names: standard error: $(stderr_text)"
mkdir "$WORK/exact"
exact_names "$WORK/exact"
as_user() { (cd "$DIR" && $AS "$LUMECK" "$@" </dev/null); }
[ "$(as_user --edit tarno.ctl --get NODE)" = 120/7 ] || fail "--get"
[ "$(as_user --list | tr '\n' ' ')" = "tarno.ctl new.ctl " ] || fail "--list"
as_user --print tarno.ctl | grep -q "NODE 120/7" || fail "--print"
as_user --edit tarno.ctl --set POINTNET=1 --dry-run | grep -q "POINTNET 1" || fail "--dry-run"
for write in "--edit tarno.ctl --set POINTNET=1" "--edit new.ctl --add AKA=1:1/1" \
             "--add-file c.ctl" "--delete-file new.ctl" "--set-node 1/2"; do
  # shellcheck disable=SC2086
  err=$(as_user $write 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "$write: exit status $rc, not 1"
  [ "$err" = "$UNLOCKABLE" ] || fail "$write: standard error: $err"
done
[ "$(contents "$DIR")" = "$(contents "$WORK/exact")" ] || fail "files changed: $(contents "$DIR")"

echo "unreadable directory: ok"
