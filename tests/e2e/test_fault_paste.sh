# A paste of 10,000 characters into a field of 5, 42 and 12 characters: the program keeps up,
# the field keeps what fits (refused characters dropped), the value is saved as typed and
# nothing crashes; the refused characters ring the bell, but not once each. Prints how long
# each paste took and how many bells reached the terminal.
source "$(dirname "$0")/faults_lib.sh"

PASTE=10000
# repeat UNIT: UNIT repeated to exactly $PASTE characters.
repeat() {
  local s=$1
  while [ ${#s} -lt $PASTE ]; do s=$s$s; done
  printf '%s' "${s:0:$PASTE}"
}
repeat 1234567890 >"$WORK/digits"
repeat 'c:\Mail.in-box_7\' >"$WORK/path"
repeat abcdefghijklmnopqrstuvwxyz >"$WORK/letters"
[ "$(wc -c <"$WORK/path")" = $PASTE ] || fail "paste text of $(wc -c <"$WORK/path") bytes"
# The path field takes letters, digits, ':' and '\' and drops the rest.
KEPT_PATH=$(tr -cd 'a-zA-Z0-9:\\' <"$WORK/path" | head -c 42)

# paste FILE: the file's text arrives as one paste, as a terminal sends it.
paste() {
  t load-buffer -b paste "$1"
  t paste-buffer -d -b paste -t "$TARGET"
}
ms() { echo $((($(date +%s%N) - $1) / 1000000)); }

dir="$WORK/files"
mkdir "$dir"
write_registry "$dir"
printf 'NODE 120/7\r\n\x1a' >"$dir/tarno.ctl"
run_in "$dir"
t pipe-pane -O -t "$TARGET" "cat >>'$WORK/output'"
wait_for "Quit Lumeck"

# Node setup, Net: 5 digits.
choose "$NODE_ITEM"
wait_for " Setup "
keys Enter
wait_until eval 'screen_row 5 | grep -qF "│       │"'
start_ms=$(date +%s%N)
paste "$WORK/digits"
keys Enter End Enter
wait_for "Quit Lumeck"
net_ms=$(ms "$start_ms")
expect_highlight 1
[ "$(od -An -c "$dir/node.cue" | tr -d ' \n')" = '12345/45\r\n032' ] ||
  fail "node.cue: $(show_bytes "$dir/node.cue")"

# DupPath: 42 characters of a path.
choose "$EDIT_ITEM"
wait_for "(A) -"
keys Enter
choose " DupPath "
wait_for " Edit  "
keys Enter
start_ms=$(date +%s%N)
paste "$WORK/path"
keys Enter
wait_until eval 'screen_row 5 | grep -qF -- "│ $KEPT_PATH  │"'
keys End Enter
wait_for " DupPath           -     Yes "
path_ms=$(ms "$start_ms")
choose "$SAVE_ITEM"
wait_for "Quit Lumeck"
expect_highlight 1
dup=$(sed -n 2p "$dir/tarno.ctl" | tr -d '\r')
[ "$dup" = "DUPPATH ${KEPT_PATH^^}" ] || fail "saved: '$dup', not 'DUPPATH ${KEPT_PATH^^}'"

# Add a control file: a name of 12.
choose "$ADD_ITEM"
wait_for " Return to main menu"
keys Enter
wait_for "(B) - "
start_ms=$(date +%s%N)
paste "$WORK/letters"
keys Enter Down Enter
wait_for "Save changes?"
name_ms=$(ms "$start_ms")
keys Enter
wait_for "Quit Lumeck"
[ "$(od -An -c "$dir/tarno.cue" | tr -d ' \n')" = '2\r\ntarno.ctl\r\nabcdefghijkl\r\n032' ] ||
  fail "tarno.cue: $(show_bytes "$dir/tarno.cue")"

choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
# Every paste rang, but not once per refused character (29,941 of them).
bells=$(tr -cd '\a' <"$WORK/output" | wc -c)
[ "$bells" -ge 3 ] && [ "$bells" -lt 3000 ] || fail "$bells bells for three pastes"
echo "PASS: 3 pastes of $PASTE characters kept 5, 42 and 12 (${net_ms} ms, ${path_ms} ms," \
  "${name_ms} ms to the next screen), $bells bells sent to the terminal"
