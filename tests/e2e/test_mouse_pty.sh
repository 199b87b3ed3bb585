# --mouse in a pseudo-terminal fed the raw reports xterm sends (and the X10 ones of GNU screen
# before 5.0): clicks choose menu items, pick-list entries and keyword-menu items, the wheel
# moves the bar, a click places the field's cursor, a click dismisses a help screen; quitting,
# SIGTERM and a crash signal turn the reporting off again, and the too-small notice leaves
# clicks alone. What is to be ignored goes right before something whose outcome it would change.
source "$(dirname "$0")/matrix_lib.sh"

# Script lines: a left press and its release where xterm reports them (SGR form), the wheel.
# A click on an item goes where its label stands (click_on); click ROW COLUMN is for spots that
# are no item: a frame, a side line, a field's cell.
click() { echo "send \\e[<0;$2;$1M\\e[<0;$2;$1m"; }
click_on() { echo "click $1"; }
wheel() { echo "send \\e[<$((64 + $1));${3:-40};${2:-12}M"; }  # wheel 0|1 [ROW COLUMN]: up, down
# The X10 form: ESC [ M and button, column and row, each plus 32.
x10() { printf 'send \\e[M\\x%02x\\x%02x\\x%02x\n' $(($1 + 32)) $(($3 + 32)) $(($2 + 32)); }

# drive NAME TERM [ARG...] < SCRIPT: the program with ARGs in a pty under TERM, in a fresh
# directory holding the registry (its pid in the file pid there); what ptydrive printed in
# $WORK/NAME.out.
drive() {
  local name=$1 term=$2
  shift 2
  local dir="$WORK/$name"
  mkdir -p "$dir"
  write_registry "$dir"
  (cd "$dir" && TERM=$term LC_ALL=C.UTF-8 LANG=C.UTF-8 "$PTYDRIVE" -t 5000 \
    sh -c 'echo $$ >pid; exec "$0" "$@"' "$LUMECK" "$@" >"$WORK/$name.out" 2>&1) ||
    fail "$name: $(cat "$WORK/$name.out")"
}

# expect_out NAME LINE...: ptydrive printed exactly these lines.
expect_out() {
  local name=$1
  shift
  diff <(printf '%s\n' "$@") "$WORK/$name.out" >"$WORK/$name.diff" ||
    fail "$name: $(cat "$WORK/$name.diff")"
}

# reporting_off_last NAME: the raw output turned the reporting off after it last turned it on,
# and sent no escape after that (the farewell line may follow).
reporting_off_last() {
  local raw
  raw=$(cat "$WORK/$1.raw")
  [[ $raw == *$'\e[?1006l\e[?1000l'* ]] || fail "$1: reporting never turned off"
  local after=${raw##*$'\e[?1000l'}
  [[ $after != *$'\e'* ]] || fail "$1: escapes after reporting was turned off: $(printf %q "$after")"
  [[ ${raw##*$'\e[?1000h'} == *$'\e[?1000l'* ]] || fail "$1: reporting on again at the end"
}

# A whole session by mouse under xterm: the main menu, the pick list, the keyword menu, the node
# editor with its help screen and its Net field, the save and the quit.
{
  echo "expect Quit Lumeck"
  echo "mouse"
  wheel 1 && wheel 1 20 70 && echo "cursor-at 5 26" # down twice, wherever the pointer is
  wheel 0 && wheel 0 && wheel 0 1 1 && echo "cursor-at 7 26" # up three times wraps round
  # Other buttons, the side lines, the frame, a release: nothing. Then the wheel wraps down.
  echo 'send \e[<2;10;3M\e[<2;10;3m\e[<1;10;3M\e[<1;10;3m\e[<0;10;3m'
  click 4 2 && click 4 26 && click 2 10 && click 8 10 && click 12 40
  wheel 1 && echo "cursor-at 3 26"
  click_on "$EDIT_ITEM" && echo "expect (A) -    tarno.ctl"
  click_on "(A) -    tarno.ctl" && echo "expect Keyword           - Defined"
  click_on " Node " && echo "expect │ Net   ││   123 │"
  click_on " Help  " && echo "expect Press any key to continue"
  # The wheel, other buttons and releases leave the help screen up; the left click on the spot
  # of the editor's Done ends it (had anything else ended it, the click would choose Done).
  wheel 1 && echo 'send \e[<2;4;8M\e[<2;4;8m\e[<0;4;8m'
  click 8 4 && echo "expect │ Net   ││   123 │" && echo "cursor-at 5 9"
  click 5 4 && echo "cursor-at 5 12" # the Net field, the cursor on its first cell
  click 5 20 && click 4 14 && click 5 14 && echo "cursor-at 5 14" # beside it nothing; its third
  echo "send 42" && echo "expect │ Net   ││   42  │"
  echo 'send \r' && echo "expect │ Net   ││    42 │"
  click_on " Done  " && echo "expect Keyword           - Defined"
  click_on "$SAVE_ITEM" && echo "expect Quit Lumeck"
  echo "shell grep -q '^NODE 42/45 ' tarno.ctl"
  click_on "$QUIT_ITEM" && echo "end"
  echo "mouse" && echo "raw $WORK/session.raw"
} | drive session xterm-256color --mouse
expect_out session "mouse reporting=1 sgr=1" "status 0" "mouse reporting=0 sgr=0"
reporting_off_last session
grep -qF "Lumeck" <(tail -c 200 "$WORK/session.raw") || fail "no farewell line"

# GNU screen before 5.0 knows only the X10 form; a wheel turn and a click choose there too.
{
  echo "expect Quit Lumeck"
  echo "mouse"
  x10 65 12 40 && x10 65 12 40 && x10 64 12 40 && echo "cursor-at 4 26"
  echo "click-x10 $ADD_ITEM" && echo "expect Tarno.ctl"
} | drive x10 screen --mouse
expect_out x10 "mouse reporting=1 sgr=1"

# SIGTERM and a crash signal end the program with the reporting turned off.
for signal in TERM SEGV; do
  {
    echo "expect Quit Lumeck"
    echo "mouse"
    echo "shell kill -$signal \$(cat pid)"
    echo "end"
    echo "mouse"
    echo "raw $WORK/$signal.raw"
  } | drive "$signal" xterm-256color --mouse
  # The program dies of the signal (a crash signal may leave a core where the limit allows one).
  sed -i 's/^signal SEGV core$/signal SEGV/' "$WORK/$signal.out"
  expect_out "$signal" "mouse reporting=1 sgr=1" "signal $signal" "mouse reporting=0 sgr=0"
  reporting_off_last "$signal"
done

# Where the terminal cannot report (a vt100, the Linux console) --mouse asks nothing of it.
for term in vt100 linux; do
  { echo "expect Quit Lumeck" && echo "mouse" && echo 'send \eOB' && echo "cursor-at 4 26"; } |
    drive "$term" "$term" --mouse
  expect_out "$term" "mouse reporting=0 sgr=0"
done

# The box before a save that drops a line: its items are clicked as any menu's, by their labels.
LOSSY=$'; hub rules: change only after the monthly review\r\nNODE 1/1\r\n\x1a'
for run in lossbox-look lossbox; do
  mkdir -p "$WORK/$run" && printf '%s' "$LOSSY" >"$WORK/$run/tarno.ctl"
  cp "$WORK/$run/tarno.ctl" "$WORK/$run/before"
done
{
  echo "expect Quit Lumeck"
  click_on "$EDIT_ITEM" && echo "expect (A) -    tarno.ctl"
  click_on "(A) -    tarno.ctl" && echo "expect Keyword           - Defined"
  click_on "$SAVE_ITEM" && echo "expect Saving tarno.ctl drops 1 line"
  echo "screen $WORK/lossbox-look.screen"
  echo "choose $LEAVE_ITEM" && echo "expect Quit Lumeck"
  click_on "$QUIT_ITEM" && echo "end"
} | drive lossbox-look xterm-256color --mouse
expect_out lossbox-look "status 0"
for item in " Back to the keyword menu " " Save all the same " " Leave without saving "; do
  grep -qF "$item" "$WORK/lossbox-look.screen" || fail "lossbox: no '$item' in the box"
done
{
  echo "expect Quit Lumeck"
  click_on "$EDIT_ITEM" && echo "expect (A) -    tarno.ctl"
  click_on "(A) -    tarno.ctl" && echo "expect Keyword           - Defined"
  click_on "$SAVE_ITEM" && echo "expect Save all the same"
  # Back: the box gone, the keyword menu's bar on its first item; its Save brings the box again.
  click_on " Back to the keyword menu " && echo "bar  Node " && echo "screen back.screen"
  echo "shell ! grep -q 'Save all the same' back.screen"
  click_on "$SAVE_ITEM" && echo "expect Save all the same"
  click_on " Leave without saving " && echo "expect Quit Lumeck"
  echo "shell cmp -s before tarno.ctl"
  click_on "$EDIT_ITEM" && echo "expect (A) -    tarno.ctl"
  click_on "(A) -    tarno.ctl" && echo "expect Keyword           - Defined"
  click_on "$SAVE_ITEM" && echo "expect Save all the same"
  click_on " Save all the same " && echo "expect Quit Lumeck"
  echo "shell grep -q '^NODE 1/1 ' tarno.ctl && ! grep -q 'hub rules' tarno.ctl"
  click_on "$QUIT_ITEM" && echo "end"
} | drive lossbox xterm-256color --mouse
expect_out lossbox "status 0"

# On the too-small notice a click means nothing, while a key typed meanwhile still counts.
{
  echo "expect Quit Lumeck"
  echo "resize 20 80" && echo "expect Lumeck needs a window"
  click 3 10 && click 1 5 && wheel 1
  echo 'send \eOB' && echo "sleep 300"
  echo "resize 25 80" && echo "expect Quit Lumeck" && echo "cursor-at 4 26"
} | drive small xterm-256color --mouse
echo "mouse in a pty: ok"
