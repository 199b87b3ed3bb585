# --print shows beforehand exactly what a real save writes; --backup keeps each replaced file as
# NAME~; -C runs the whole program in another directory.
source "$(dirname "$0")/lib.sh"

# A hand-written control file with something of every kind a save does not keep.
write_files() {
  write_registry "$1"
  {
    printf '; the hub and its points\r\n'
    printf '   node 250/10   \r\n'
    printf 'MAILPATH c:\\old\r\n'
    printf 'packers for all\r\n\r\n250/20 pkzip/aex\r\nendpackers\r\n'
    printf 'mailpath c:\\mail\r\r\n'
    printf '%s\r\n' "DUPPATH c:\\$(printf 'x%.0s' {1..50})"
    printf '\x1anotes after the end\r\n'
  } >"$1/tarno.ctl"
}

# The session: open tarno.ctl and save it at once; add b.ctl; set the net to 9; quit.
session() {
  wait_for "Quit Lumeck"
  choose " Edit an existing file "
  choose " (A) -    tarno.ctl "
  wait_for " Keyword           - Defined "
  choose " Save control file           "
  choose " Save all the same "
  wait_for "Quit Lumeck"
  choose " Add a control file    "
  choose " Add a control file  "
  keys -l b.ctl
  keys Enter
  choose " Return to main menu "
  choose " Yes (Saves information)   "
  wait_for "Quit Lumeck"
  choose " Edit node number      "
  choose " Net   "
  keys -l 9
  keys Enter
  expect_row 5 "│     9 │"
  choose " Save  "
  wait_for "Quit Lumeck"
  choose " Quit Lumeck           "
  [ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
  expect_terminal_restored
}

# With --backup.
start_with write_files xterm-256color 25 C.UTF-8 --backup
for f in tarno.ctl tarno.cue node.cue; do cp "$DIR/$f" "$WORK/$f.before"; done
(cd "$DIR" && "$LUMECK" --print tarno.ctl </dev/null >"$WORK/printed") || fail "--print failed"
session
cmp -s "$DIR/tarno.ctl" "$WORK/printed" || fail "the save differs from --print:
$(cmp "$DIR/tarno.ctl" "$WORK/printed" 2>&1)"
for f in tarno.ctl tarno.cue node.cue; do
  cmp -s "$DIR/$f~" "$WORK/$f.before" || fail "$f~ does not hold the old $f"
done
# The keyword menu took the node half from tarno.ctl's NODE line.
expect_bytes node.cue printf '9/10       \r\n\x1a'
[ "$(ls "$DIR")" = "$(printf 'node.cue\nnode.cue~\ntarno.ctl\ntarno.ctl~\ntarno.cue\ntarno.cue~')" ] ||
  fail "files: $(ls -A "$DIR")"

# Without it, the same session writes no other file.
start_with write_files xterm-256color 25 C.UTF-8
session
cmp -s "$DIR/tarno.ctl" "$WORK/printed" || fail "without --backup: the save differs from --print"
[ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.ctl\ntarno.cue')" ] || fail "files: $(ls -A "$DIR")"

# -C: started in an empty directory, the program works on the files of another one.
elsewhere="$WORK/elsewhere"
mkdir "$elsewhere"
printf ' 1 \r\nhub.ctl\r\n\x1a' >"$elsewhere/tarno.cue"
printf '7/8        \r\n\x1a' >"$elsewhere/node.cue"
start_with true xterm-256color 25 C.UTF-8 -C "$elsewhere"
wait_for "Quit Lumeck"
choose " Edit an existing file "
choose " (A) -      hub.ctl "
wait_for " Keyword           - Defined "
choose " Save control file           "
wait_for "Quit Lumeck"
choose " Quit Lumeck           "
[ "$(exit_status)" = 0 ] || fail "-C: exit status $(exit_status)"
[ -z "$(ls -A "$DIR")" ] || fail "-C: files in the starting directory: $(ls -A "$DIR")"
[ "$(head -c 16 "$elsewhere/hub.ctl")" = "NODE 7/8        " ] || fail "-C: hub.ctl: $(od -c "$elsewhere/hub.ctl" | head -3)"
echo "print and backup: ok"
