# An existing control file, hand-written: the keyword menu shows what it defines, and saving
# writes it back in the program's own form.
source "$(dirname "$0")/lib.sh"

# Lower case, blanks around lines, comments, a packers block holding a comment, a line ended by a
# lone LF, and text after the end-of-file byte.
write_control_file() {
  write_registry "$1"
  {
    printf '; TARNO control file of my system\r\n'
    printf '   node 250/10   \r\n'
    printf 'aka 2:250/11\r\n'
    printf 'Aka 2:250/12 2:250/13\r\n'
    printf 'pointnet 100\r\n'
    printf '; who gets which packer\r\n'
    printf 'packers\r\n'
    printf '250/20         pkzip/aex\r\n'
    printf '; inside the block every line is a packer line\r\n'
    printf '250/21         lharc a\r\n'
    printf 'endpackers\r\n'
    printf '%s\r\n' 'mailpath c:\mail\'
    printf '%s\n' 'filespath   c:\files'
    printf 'nonsense line\r\n'
    printf '%s\r\n' 'outboundpath c:\out' 'archivepath c:\arc'
    printf '\x1a%s\r\n' 'duppath c:\never'
  } >"$1/tarno.ctl"
  chmod 640 "$1/tarno.ctl"
}

# What the program writes for that file: fixed order, full widths, CR LF, one byte 26.
expected_control_file() {
  printf '%-25s\r\n' 'NODE 250/10'
  printf '%-24s\r\n' 'AKA 2:250/11' 'AKA 2:250/12 2:250/13'
  printf '%-14s\r\n' 'POINTNET 100'
  printf 'PACKERS\r\n'
  printf '%-28.28s\r\n' '250/20         PKZIP/AEX' '; INSIDE THE BLOCK EVERY LINE IS A PACKER LINE' \
    '250/21         LHARC A'
  printf 'ENDPACKERS\r\n'
  printf '%-50s\r\n' '' 'MAILPATH C:\MAIL\' 'FILESPATH   C:\FILES' 'OUTBOUNDPATH C:\OUT' \
    'ARCHIVEPATH C:\ARC' ''
  printf '\x1a'
}

start_with write_control_file xterm-256color 25 C.UTF-8
cp "$DIR/tarno.ctl" "$WORK/tarno.ctl.before"
wait_for "Quit Lumeck"
expect_bar " Edit an existing file "
choose "$EDIT_ITEM"
wait_for "Tarno.ctl"
expect_bar " (A) -    tarno.ctl "
keys Enter
wait_for " Keyword           - Defined "
expect_row 2 "│ tarno.ctl │"
defined=("│ Node              -     Yes │" "│ AKAs              -     Yes │"
         "│ Pointnet          -     Yes │" "│ Packers           -     Yes │"
         "│ DupPath           -      No │" "│ MailPath          -     Yes │"
         "│ FilesPath         -     Yes │" "│ OutboundPath      -     Yes │"
         "│ ArchivePath       -     Yes │" "│ QuickbbsPath      -      No │"
         "│ Save control file           │")
expect_stacked "${defined[@]}"
expect_bar " Node              -     Yes "

# Nothing is written until Save.
cmp -s "$DIR/tarno.ctl" "$WORK/tarno.ctl.before" || fail "tarno.ctl was written before Save"
choose "$SAVE_ITEM"
# The comments, the nonsense line, the end of a long packer line and the text after the byte 26
# are lost: the box says so first.
wait_for "Saving tarno.ctl drops 5 lines"
cmp -s "$DIR/tarno.ctl" "$WORK/tarno.ctl.before" || fail "tarno.ctl was written before the box"
choose " Save all the same "
wait_for "Quit Lumeck"
expect_bytes tarno.ctl expected_control_file
[ "$(stat -c %a "$DIR/tarno.ctl")" = 640 ] || fail "mode of tarno.ctl: $(stat -c %a "$DIR/tarno.ctl")"

# Opened again, the written file shows the same.
choose "$EDIT_ITEM"
wait_for "Tarno.ctl"
keys Enter
wait_for " Keyword           - Defined "
expect_stacked "${defined[@]}"
choose "$SAVE_ITEM"
wait_for "Quit Lumeck"
expect_bytes tarno.ctl expected_control_file

choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
[ -z "$(stderr_text)" ] || fail "standard error: $(stderr_text)"
[ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.ctl\ntarno.cue')" ] || fail "files: $(ls -A "$DIR")"
echo "edit file: ok"
