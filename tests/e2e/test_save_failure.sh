# A save that cannot succeed (a directory that cannot be written, a full disk): the message box
# offers the way back to the keyword menu and the way out without saving; leaving reaches the
# main menu, the file stays as it was, and " Quit Lumeck " ends the run normally.
source "$(dirname "$0")/lib.sh"

# The directories of the runs are made unwritable: give them back before they are removed.
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT

control_file() { printf 'NODE 120/7\r\nAKA 2:120/8\r\nMAILPATH C:\\MAIL\\\r\n\x1a'; }

read_only_directory() {
  write_registry "$1"
  control_file >"$1/tarno.ctl"
  chmod 644 "$1/tarno.ctl"
  chmod 555 "$1"
}

registry_and_file() {
  write_registry "$1"
  control_file >"$1/tarno.ctl"
}

# Root writes wherever it likes: as root the program is started as nobody where that matters.
AS_NOBODY=""
[ "$(id -u)" = 0 ] && AS_NOBODY="setpriv --reuid=65534 --regid=65534 --clear-groups"

# run PREPARE LIMIT WRAPPER ARG...: the program, started through WRAPPER, under LIMIT (shell
# commands run just before it starts), in a directory filled by PREPARE.
run() {
  local prepare=$1 limit=$2 as=${3:+$3 }
  shift 3
  launch xterm-256color 25 "$(cat <<SCRIPT
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; $limit
 LC_ALL=C.UTF-8 LANG=C.UTF-8 exec $as"$LUMECK" $* 2>"\$OUT.err")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)" "$prepare"
}

# open_edit_save: from the main menu, tarno.ctl opened, its net changed to 9, then Save.
open_edit_save() {
  choose "$EDIT_ITEM"
  wait_for "Tarno.ctl"
  keys Enter
  choose " Node "
  expect_row 7 "│ Help  │"
  keys Enter 9 Enter
  expect_row 5 "│     9 │"
  keys End Enter
  choose "$SAVE_ITEM"
}

# expect_box REASON: the failure box over the keyword menu, the bar on the way back.
expect_box() {
  wait_for "Cannot save tarno.ctl"
  local rows=("┌──────────────────────────────┐" "│ Cannot save tarno.ctl        │"
              "│ $(printf '%-29s' "$1")│" "│                              │"
              "│ ┌──────────────────────────┐ │" "│ │ Back to the keyword menu │ │"
              "│ │ Leave without saving     │ │" "│ └──────────────────────────┘ │"
              "└──────────────────────────────┘") i
  expect_stacked "${rows[@]}"
  expect_bar " Back to the keyword menu "
}

# The run ends at the main menu through " Quit Lumeck ", exit status 0, nothing left behind.
quit_and_check() {
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
  expect_terminal_restored
  [ -z "$(stderr_text)" ] || fail "standard error: $(stderr_text)"
  expect_bytes tarno.ctl control_file
  [ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.ctl\ntarno.cue')" ] || fail "files: $(ls -A "$DIR")"
}

# --- a directory that cannot be written, in colour ---
run read_only_directory "" "$AS_NOBODY"
wait_for "Quit Lumeck"
open_edit_save
expect_box "Permission denied"
keys Escape
wait_gone "Cannot save tarno.ctl"
wait_for " Keyword           - Defined "
expect_bar " Node              -     Yes "
keys Enter
expect_row 5 "│     9 │"  # back in the keyword menu, the edit kept
keys End Enter
choose "$SAVE_ITEM"
expect_box "Permission denied"
keys Down
expect_bar " Leave without saving     "
keys Enter
wait_for "Quit Lumeck"
wait_gone "Cannot save tarno.ctl"
expect_bar " Edit an existing file "
expect_bytes tarno.ctl control_file
# Opened again: the file as it was, the edit dropped.
choose "$EDIT_ITEM"
wait_for "Tarno.ctl"
keys Enter
choose " Node "
expect_row 5 "│   120 │"
keys End Enter
choose "$SAVE_ITEM"
expect_box "Permission denied"
keys Up
expect_bar " Leave without saving     "
keys Enter
wait_for "Quit Lumeck"
quit_and_check

# --- a full disk (no file may grow), in monochrome ---
run registry_and_file "trap '' XFSZ; ulimit -f 0;" "" /M
wait_for "Quit Lumeck"
open_edit_save
expect_box "File too large"
[[ "$(sgr_before " Back to the keyword menu ")" == *41* ]] && fail "/M: the bar is red"
keys Enter
wait_gone "Cannot save tarno.ctl"
wait_for " Keyword           - Defined "
choose "$SAVE_ITEM"
expect_box "File too large"
keys End
expect_bar " Leave without saving     "
keys Enter
wait_for "Quit Lumeck"
quit_and_check

echo "save failure: ok"
