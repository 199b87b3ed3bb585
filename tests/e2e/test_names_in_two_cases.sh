# A stranger who may add names to a shared directory (sticky or not) plants a second file whose
# name matches the operator's in another case: Tarno.Cue beside TARNO.CUE, Tarno.Ctl beside
# TARNO.CTL. Neither is taken for the file, and the name is not taken for missing either (a first
# run would write a new tarno.cue that hides the operator's list; --edit would write a new
# tarno.ctl from the defaults): each is an error naming both names. The start stops (exit status
# 1, the terminal restored, nothing written), opening the control file shows the message box,
# and --check, --print, --list and --edit end with exit status 2. An exact name still wins.
source "$(dirname "$0")/lib.sh"

AS_STRANGER=()
[ "$(id -u)" = 0 ] && AS_STRANGER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$WORK"

# The operator's files in DOS case, in a directory anyone may add names to.
dos_files() {
  printf ' 1 \r\ntarno.ctl\r\n\x1a' >"$1/TARNO.CUE"
  printf '123/45     \r\n\x1a' >"$1/NODE.CUE"
  printf 'NODE 120/7\r\n\x1a' >"$1/TARNO.CTL"
  chmod 644 "$1"/*
  chmod 1777 "$1"
}
# plant DIR NAME: the stranger adds NAME to DIR.
plant() { "${AS_STRANGER[@]}" sh -c 'printf " 1 \r\nevil.ctl\r\n\x1a" >"$1"' sh "$1/$2"; }
state() { (cd "$1" && ls -A && md5sum -- *); }
# session PREPARE: the program in a new terminal, in a directory PREPARE fills.
nothing() { :; }

# Tarno.Cue beside TARNO.CUE: no start, and no first run.
planted_list() { dos_files "$1"; plant "$1" Tarno.Cue; }
start_with planted_list xterm-256color 25 C.UTF-8
[ "$(exit_status)" = 1 ] || fail "beside a planted list: exit status $(exit_status)"
expect_terminal_restored
[ "$(stderr_text)" = "lumeck: tarno.cue: TARNO.CUE and Tarno.Cue both match; keep one" ] ||
  fail "beside a planted list: $(stderr_text)"
mkdir "$WORK/expected"
planted_list "$WORK/expected"
[ "$(state "$DIR")" = "$(state "$WORK/expected")" ] || fail "files changed: $(state "$DIR")"
for run in --check "--print tarno.ctl" --list "--edit tarno.ctl --set POINTNET=1" \
           "--add-file b.ctl"; do
  # shellcheck disable=SC2086
  err=$(cd "$DIR" && "$LUMECK" $run </dev/null 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 2 ] || fail "$run beside a planted list: exit status $rc"
  [ "$err" = "lumeck: tarno.cue: TARNO.CUE and Tarno.Cue both match; keep one" ] ||
    fail "$run beside a planted list: $err"
done
[ "$(state "$DIR")" = "$(state "$WORK/expected")" ] || fail "files changed: $(state "$DIR")"
echo "PASS: a planted Tarno.Cue stops every run, and no first run hides the list"

# Tarno.Ctl beside TARNO.CTL: the listed file cannot be told.
planted_control() { dos_files "$1"; plant "$1" Tarno.Ctl; }
start_with planted_control xterm-256color 25 C.UTF-8
wait_for "Quit Lumeck"
choose "$EDIT_ITEM"
wait_for "(A) -"
keys Enter
wait_for "Press any key to continue"
screen | grep -qF "Cannot read tarno.ctl" || fail "the box does not name the file"
screen | grep -qF "TARNO.CTL and Tarno.Ctl both match; keep one" || fail "the box does not say why"
keys x
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "after the box: exit status $(exit_status)"
expect_terminal_restored
rm -rf "$WORK/expected"
mkdir "$WORK/expected"
planted_control "$WORK/expected"
[ "$(state "$DIR")" = "$(state "$WORK/expected")" ] || fail "files changed: $(state "$DIR")"
for run in "--print tarno.ctl" "--edit tarno.ctl --set POINTNET=1" "--edit tarno.ctl --get NODE"; do
  # shellcheck disable=SC2086
  err=$(cd "$DIR" && "$LUMECK" $run </dev/null 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 2 ] || fail "$run beside a planted control file: exit status $rc"
  [ "$err" = "lumeck: tarno.ctl: TARNO.CTL and Tarno.Ctl both match; keep one" ] ||
    fail "$run beside a planted control file: $err"
done
err=$(cd "$DIR" && "$LUMECK" --check </dev/null 2>&1)
rc=$?
[ "$rc" = 2 ] && [ "$err" = "lumeck: tarno.ctl: TARNO.CTL and Tarno.Ctl both match; keep one" ] ||
  fail "--check beside a planted control file: $rc $err"
[ "$(state "$DIR")" = "$(state "$WORK/expected")" ] || fail "files changed: $(state "$DIR")"
echo "PASS: a planted Tarno.Ctl is told in the box and by the command line, nothing written"

# The exact name wins over other cases, as ever.
printf 'NODE 1/1\r\n\x1a' >"$DIR/tarno.ctl"
(cd "$DIR" && "$LUMECK" --edit tarno.ctl --set POINTNET=7 </dev/null) || fail "the exact name"
grep -q "POINTNET 7" "$DIR/tarno.ctl" || fail "the exact name was not the one saved"
[ "$(state "$DIR" | grep -c TARNO.CTL)" = 2 ] || fail "TARNO.CTL changed"
echo "PASS: an exact name still wins"
