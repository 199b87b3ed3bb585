# Without --mouse not one byte of output changes: the same key session, recorded in a pty, gives
# the same bytes with --mouse as without it but for the two strings that turn the reporting on
# and off (and none at all where the terminal cannot report). Mouse reports that reach the
# program without --mouse change nothing either.
source "$(dirname "$0")/matrix_lib.sh"

# record NAME TERM SCRIPT [ARG...]: the program's output for the script in $WORK/NAME.raw.
record() {
  local name=$1 term=$2 script=$3
  shift 3
  local dir="$WORK/$name"
  mkdir -p "$dir"
  write_registry "$dir"
  (cd "$dir" && TERM=$term LC_ALL=C.UTF-8 LANG=C.UTF-8 "$PTYDRIVE" -t 5000 "$LUMECK" "$@" \
    <"$script" >"$WORK/$name.log" 2>&1) || fail "$name: $(cat "$WORK/$name.log")"
  grep -qx "status 0" "$WORK/$name.log" || fail "$name: $(cat "$WORK/$name.log")"
}

# session FILE [REPORTS]: a walk through the main menu, the pick list, the keyword menu, the node
# editor and its help screen, a save and the quit, a key at a time: each key waits for the
# cursor to stand where the frame of the one before left it, so every run draws the same frames.
# With REPORTS, xterm's mouse reports go in between.
session() {
  local steps=('\e[B 4 26' '\e[B 5 26' '\e[A 4 26' '\e[A 3 26' '\r 5 22' '\r 8 31' '\r 5 9'
               '\e[B 6 9' '\e[B 7 9' '\r 11 54' 'x 5 9' '\e[A 8 9' '\r 8 31' '\e[A 18 31'
               '\r 3 26' '\e[A 7 26' '\r')
  local key row column
  {
    echo "expect Quit Lumeck"
    echo "cursor-at 3 26"
    for step in "${steps[@]}"; do
      read -r key row column <<<"$step"
      [ -n "${2:-}" ] && echo 'send \e[<0;10;3M\e[<0;10;3m\e[<65;40;12M\e[<2;5;8M'
      echo "send $key"
      [ -n "$row" ] && echo "cursor-at $row $column"
    done
    echo "end"
    echo "raw $WORK/$(basename "$1").raw"
  } >"$1"
}

session "$WORK/keys"
session "$WORK/keys+reports" reports

count() { grep -aoF "$1" "$2" | wc -l; }
ON=$'\e[?1000h\e[?1006h'
OFF=$'\e[?1006l\e[?1000l'

for term in xterm-256color tmux-256color screen vt100 linux; do
  record "$term-plain" "$term" "$WORK/keys"
  cp "$WORK/keys.raw" "$WORK/$term-plain.raw"
  record "$term-mouse" "$term" "$WORK/keys" --mouse
  cp "$WORK/keys.raw" "$WORK/$term-mouse.raw"
  [ "$(count $'\e[?1000' "$WORK/$term-plain.raw")" = 0 ] || fail "$term: mouse modes without --mouse"
  if [ "$term" = vt100 ] || [ "$term" = linux ]; then
    cmp -s "$WORK/$term-plain.raw" "$WORK/$term-mouse.raw" ||
      fail "$term: --mouse changed the output where the terminal cannot report"
  else
    [ "$(count "$ON" "$WORK/$term-mouse.raw")" = 1 ] || fail "$term: reporting not turned on once"
    [ "$(count "$OFF" "$WORK/$term-mouse.raw")" = 1 ] || fail "$term: reporting not turned off once"
    perl -0777 -pe 's/\e\[\?1000h\e\[\?1006h//; s/\e\[\?1006l\e\[\?1000l//' \
      "$WORK/$term-mouse.raw" >"$WORK/$term-stripped.raw"
    cmp -s "$WORK/$term-plain.raw" "$WORK/$term-stripped.raw" ||
      fail "$term: --mouse changed more than the reporting: $(cmp "$WORK/$term-plain.raw" "$WORK/$term-stripped.raw")"
  fi
done

# Reports a terminal sends unasked are what they were before there was a mouse: nothing.
record xterm-reports xterm-256color "$WORK/keys+reports"
cmp -s "$WORK/xterm-256color-plain.raw" "$WORK/keys+reports.raw" ||
  fail "mouse reports changed the output without --mouse"
echo "output without the mouse: ok"
