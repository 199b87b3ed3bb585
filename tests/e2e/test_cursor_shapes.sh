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

# expect_not_in FILE WHAT PIECE: FILE lacks PIECE (an empty piece is never there).
expect_not_in() {
  [ -z "$3" ] && return
  ! grep -qF -- "$3" "$1" || fail "$RUN_TERM: $2: $(printf '%s' "$3" | cat -v) in $(cat -v "$1")"
}

for RUN_TERM in xterm-256color tmux-256color screen-256color screen linux vt100; do
  dir="$WORK/$RUN_TERM"
  mkdir -p "$dir"
  write_registry "$dir"
  # Overwrite is an underline, insert a block: DECSCUSR styles 3 and 1 where terminfo has Ss,
  # else cnorm and cvvis; a terminal with neither shows one cursor for both.
  if [ -n "$(cap Ss 1)" ]; then
    underline=$(cap Ss 3) block=$(cap Ss 1) restore="$(cap cnorm)$(cap Ss 0)"
  else
    underline=$(cap cnorm) block=$(cap cvvis) restore=$(cap cnorm)
  fi
  civis=$(cap civis)
  (cd "$dir" && TERM=$RUN_TERM LC_ALL=C.UTF-8 "$PTYDRIVE" "$LUMECK" >"$dir/out" 2>&1 <<'SCRIPT'
expect Quit Lumeck
send \e[B\e[B\e[B\r
expect  Setup
sleep 100
raw menu
send \r
sleep 150
raw open
send \e[2~
sleep 100
raw insert
send 1
sleep 100
raw typed
send 2
sleep 100
send \e[H
sleep 100
raw home
send 3
sleep 100
raw redraw
send \e[2~
sleep 100
raw overwrite
send 4
sleep 100
raw plain
cursor
send \r
expect ││   342 │
send \e[B\e[B\r
expect Quit Lumeck
send \e[B\e[B\e[B\e[B\r
end
raw exit
cursor
SCRIPT
  ) || fail "$RUN_TERM: $(cat "$dir/out")"
  grep -qx "status 0" "$dir/out" || fail "$RUN_TERM: $(cat "$dir/out")"
  printf '342/45     \r\n\x1a' | cmp -s - "$dir/node.cue" || fail "$RUN_TERM: node.cue: $(cat -v "$dir/node.cue")"
  # The field opens hidden while it is drawn, then shows the overwrite cursor.
  expect_in "$dir/open" "field opened" "$civis" "$underline"
  expect_in "$dir/insert" "insert mode" "$block"
  # Typing in insert mode moves the text right: redrawn with the cursor hidden.
  expect_in "$dir/redraw" "redraw in insert mode" "$civis" "312" "$block"
  expect_in "$dir/overwrite" "back to overwrite" "$underline"
  # Typing over a character redraws nothing: no hiding, nothing but the character.
  [ "$(cat "$dir/plain")" = 4 ] || fail "$RUN_TERM: typing over sent $(cat -v "$dir/plain")"
  expect_not_in "$dir/plain" "typing over" "$civis"
  expect_in "$dir/exit" "exit" "$restore"
  grep -q "^cursor 2 1 visible=1 .*alternate=0" "$dir/out" ||
    fail "$RUN_TERM: after the exit: $(grep ^cursor "$dir/out" | tail -1)"
  if [ -n "$(cap Ss 1)" ]; then
    grep -q "^cursor 2 1 visible=1 style=0 " "$dir/out" || fail "$RUN_TERM: cursor style not restored"
  fi
done
echo "cursor shapes: ok"
