# The first run in an empty directory: the setup asks for the node address before anything else,
# then a second control file is added and the list saved.
source "$(dirname "$0")/lib.sh"

start_with true xterm-256color 25 C.UTF-8
wait_for " Setup "
screen | grep -qF "Quit Lumeck" && fail "the main menu showed before the setup"
# Both registry files exist before the address is asked for.
expect_bytes tarno.cue printf ' 1 \r\ntarno.ctl\r\n\x1a'
expect_bytes node.cue printf '%11s\r\n\x1a' ''

# Save with both halves blank is refused: the same screen, the bar back on " Net   ".
expect_bar " Net   "
keys End
expect_bar " Save  "
keys Enter
expect_bar " Net   "
screen | grep -qF "Quit Lumeck" && fail "Save with a blank address left the setup"
expect_bytes node.cue printf '%11s\r\n\x1a' ''

# Net 123: typed left-justified in the field, shown right-justified after it.
keys Enter
keys -l 123
expect_row 5 "│ 123   │"
keys Enter
expect_row 5 "│   123 │"
expect_bar " Net   "
keys Down Enter
keys -l 45
expect_row 6 "│ 45    │"
keys Enter
expect_row 6 "│    45 │"
expect_row 5 "│   123 │"
choose " Save "
wait_for "Quit Lumeck"
wait_gone " Setup "
expect_bytes node.cue printf '123/45     \r\n\x1a'

# Add notes.ctl and save the list.
choose "$ADD_ITEM"
wait_for " Return to main menu "
expect_row 5 "(A) -    tarno.ctl"
expect_bar " Add a control file  "
keys Enter
expect_row 6 "(B) - "
keys -l notes.ctl
keys Enter
expect_row 6 "(B) -    notes.ctl"
expect_bar " Add a control file  "
keys Down
expect_bar " Return to main menu "
keys Enter
wait_for "Save changes?"
expect_bar " Yes (Saves information)   "
keys Enter
wait_for "Quit Lumeck"
expect_bytes tarno.cue printf ' 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a'

choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
screen | grep -qx "Thanks for using Lumeck" || fail "no farewell line"
expect_terminal_restored
[ -z "$(stderr_text)" ] || fail "standard error: $(stderr_text)"
expect_bytes tarno.cue printf ' 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a'
expect_bytes node.cue printf '123/45     \r\n\x1a'
[ "$(ls -A "$DIR")" = "$(printf 'node.cue\ntarno.cue')" ] || fail "files: $(ls -A "$DIR")"
# Without tarno.cue the start is a first run even when node.cue exists; an address it holds is
# kept (not written over) and the setup opens on it; Save writes it back and the main menu shows.
only_node_cue() { printf '999/9      \r\n\x1a' >"$1/node.cue"; }
start_with only_node_cue xterm-256color 25 C.UTF-8
wait_for " Setup "
expect_row 5 "│   999 │"
expect_row 6 "│     9 │"
expect_bytes node.cue printf '999/9      \r\n\x1a'
expect_bytes tarno.cue printf ' 1 \r\ntarno.ctl\r\n\x1a'
choose " Save "
wait_for "Quit Lumeck"
expect_bytes node.cue printf '999/9      \r\n\x1a'
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
echo "first run: ok"
