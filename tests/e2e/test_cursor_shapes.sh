# The cursor under each TERM, from the bytes the program sends (in a pty of the test's own): a
# field's overwrite and insert modes show different shapes where terminfo can say so, the cursor
# is hidden while a field's text is redrawn, and the terminal's own cursor comes back on exit.
source "$(dirname "$0")/matrix_lib.sh"

cap() { tput -T "$RUN_TERM" "$@" 2>/dev/null; }

# expect_in FILE WHAT PIECE...: FILE holds the pieces in this order (empty pieces are skipped).
expect_in() {
  local file=$1 what=$2 raw piece rest
  raw=$(cat "$file")
  rest=$raw
  shift 2
  for piece in "$@"; do
    [ -z "$piece" ] && continue
    [[ $rest == *"$piece"* ]] ||
      fail "$RUN_TERM: $what: no $(printf '%s' "$piece" | cat -v) in order in: $(printf '%s' "$raw" | cat -v)"
    rest=${rest#*"$piece"}
  done
}

for RUN_TERM in xterm-256color tmux-256color screen-256color screen linux vt100; do
  dir="$WORK/$RUN_TERM"
  mkdir -p "$dir"
  write_registry "$dir"
  # Overwrite is an underline, insert a block: DECSCUSR styles 3 and 1 where terminfo has Ss,
  # else cnorm and cvvis; a terminal with neither shows one cursor for both.
  # The terminal's own cursor comes back through Se where the entry has one (xterm's steady
  # block: Ss 0 would make it blink), else through Ss 0.
  if [ -n "$(cap Ss 1)" ]; then
    underline=$(cap Ss 3) block=$(cap Ss 1) restore="$(cap cnorm)$(cap Se || cap Ss 0)"
    own=$(cap Se | tr -dc 0-9) own=${own:-0}
  else
    underline=$(cap cnorm) block=$(cap cvvis) restore=$(cap cnorm)
  fi
  civis=$(cap civis)
  # Each step waits for what it draws, then a moment for the cursor bytes behind it.
  (cd "$dir" && TERM=$RUN_TERM LC_ALL=C.UTF-8 "$PTYDRIVE" "$LUMECK" >"$dir/out" 2>&1 <<'SCRIPT'
expect Quit Lumeck
choose  Edit node number
expect ││   123 │
sleep 50
raw menu
send \r
expect │ Net   ││       │
sleep 50
raw open
send \e[2~
send 1
expect │ Net   ││ 1     │
sleep 50
raw insert
send 2
send \e[H
send 3
expect │ Net   ││ 312   │
sleep 50
raw redraw
send \e[2~
send 4
expect │ Net   ││ 342   │
sleep 50
raw overwrite
send \r
expect ││   342 │
choose  Save
expect Quit Lumeck
choose  Quit Lumeck
end
raw exit
cursor
SCRIPT
  ) || fail "$RUN_TERM: $(cat "$dir/out")"
  grep -qx "status 0" "$dir/out" || fail "$RUN_TERM: $(cat "$dir/out")"
  printf '342/45     \r\n\x1a' | cmp -s - "$dir/node.cue" || fail "$RUN_TERM: node.cue: $(cat -v "$dir/node.cue")"
  # The field opens hidden while it is drawn, then shows the overwrite cursor.
  expect_in "$dir/open" "field opened" "$civis" "$underline"
  # Insert mode; typing there moves the text right: redrawn with the cursor hidden, unless the
  # one character written is where the cursor stands (as typing "1" into the blank field).
  expect_in "$dir/insert" "insert mode" "$block"  # before or after the "1": one read or two
  expect_in "$dir/insert" "typed in insert mode" "1"
  [ -z "$civis" ] || ! grep -qF -- "$civis" "$dir/insert" || fail "$RUN_TERM: hidden for one character"
  expect_in "$dir/redraw" "redraw in insert mode" "$civis" "312" "$block"
  # Back to overwrite; typing over a character redraws nothing: only the character is sent
  # (before or after the shape, as the two keys come in one read or two).
  overwrite=$(cat "$dir/overwrite")
  [ "$overwrite" = "${underline}4" ] || [ "$overwrite" = "4${underline}" ] ||
    fail "$RUN_TERM: overwrite, then 4: $(cat -v "$dir/overwrite")"
  expect_in "$dir/exit" "exit" "$restore"
  grep -q "^cursor 2 1 visible=1 .*alternate=0" "$dir/out" ||
    fail "$RUN_TERM: after the exit: $(grep ^cursor "$dir/out" | tail -1)"
  if [ -n "$(cap Ss 1)" ]; then
    grep -q "^cursor 2 1 visible=1 style=$own " "$dir/out" || fail "$RUN_TERM: cursor style not restored"
  fi
done
echo "cursor shapes: ok"
