# A file changed on disk by another program while Lumeck has it open (a hand edit, a script): the
# save asks first. For a control file: back to the keyword menu (the next save asks again), save
# over it, or leave; for tarno.cue: keep the file on disk or save over it. Nothing is written
# until the operator chooses.
source "$(dirname "$0")/lib.sh"

control_file() { printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a'; }
edited_by_hand() { printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\nFILESPATH /srv/files\r\n\x1a'; }
registry_and_file() {
  write_registry "$1"
  control_file >"$1/tarno.ctl"
}
# What a save of the file as Lumeck read it writes.
mkdir "$WORK/model"
registry_and_file "$WORK/model"
saved() { (cd "$WORK/model" && "$LUMECK" --print tarno.ctl </dev/null); }

# open_and_save: tarno.ctl opened from the main menu, changed on disk meanwhile, then Save.
open_and_save() {
  choose "$EDIT_ITEM"
  wait_for "Tarno.ctl"
  keys Enter
  wait_for " Keyword           - Defined "
  edited_by_hand >"$DIR/tarno.ctl"
  choose "$SAVE_ITEM"
  wait_for "tarno.ctl was changed on disk"
  expect_stacked "│ tarno.ctl was changed on disk │" "│ since Lumeck read it          │"
  expect_bar " Back to the keyword menu "
}

start_with registry_and_file xterm-256color 25 C.UTF-8
wait_for "Quit Lumeck"
open_and_save
keys Enter
wait_gone "was changed on disk"
wait_for " Keyword           - Defined "
expect_bytes tarno.ctl edited_by_hand
choose "$SAVE_ITEM"
wait_for "tarno.ctl was changed on disk"
choose " Save over it "
wait_for "Quit Lumeck"
expect_bytes tarno.ctl saved

# A list changed meanwhile: kept, the list shown is the one on disk.
choose "$ADD_ITEM"
wait_for "Return to main menu"
keys Enter
keys -l notes.ctl
keys Enter
wait_for "(B) -    notes.ctl"
printf ' 2 \r\ntarno.ctl   \r\none.ctl     \r\n\x1a' >"$DIR/tarno.cue"
keys Down Enter
wait_for "Save changes?"
keys Enter
wait_for "tarno.cue was changed on disk"
expect_bar " Keep the file on disk "
keys Escape
wait_for "Quit Lumeck"
expect_bytes tarno.cue printf ' 2 \r\ntarno.ctl   \r\none.ctl     \r\n\x1a'
choose "$EDIT_ITEM"
wait_for "(B) -      one.ctl"
keys Escape
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored

# In monochrome, leaving: the edits dropped, the other program's file kept.
start_with registry_and_file xterm-256color 25 C.UTF-8 /M
wait_for "Quit Lumeck"
open_and_save
[[ "$(sgr_before " Back to the keyword menu ")" == *41* ]] && fail "/M: the bar is red"
choose " Leave without saving "
wait_for "Quit Lumeck"
expect_bytes tarno.ctl edited_by_hand
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
[ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.ctl\ntarno.cue')" ] || fail "files: $(ls -A "$DIR")"

echo "changed on disk: ok"
