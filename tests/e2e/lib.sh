# Shared helpers of the end-to-end tests: the built program runs in tmux on a private server,
# in a fresh directory, and the tests read the pane. Source it with the program's path as $1.
set -u
# The checks slice rows of box characters: bash must count characters, whatever CI's locale.
export LC_ALL=C.UTF-8

LUMECK=${1:?usage: bash $0 path/to/lumeck}
LUMECK=$(cd "$(dirname "$LUMECK")" && pwd)/$(basename "$LUMECK")
[ -x "$LUMECK" ] || { echo "FAIL: no program at $LUMECK"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

unset TMUX TMUX_PANE
# The colour checks must not depend on the environment the tests were started from.
unset NO_COLOR
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumeck-e2e.XXXXXX")
# tmux leaves its socket behind even after kill-server: it goes in the test's own directory,
# which goes at the end.
export TMUX_TMPDIR="$WORK/tmux"
mkdir "$TMUX_TMPDIR"
TMUX_SOCKET="lumeck-$$"
RUN=0          # number of the current run
TARGET=""      # its tmux session
DIR=""         # its working directory
TIMEOUT=${LUMECK_E2E_TIMEOUT:-10}

t() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

cleanup() {
  t kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# ctest ends a test that overruns its time with SIGKILL, which no trap sees, and the tmux server
# is no child of the test. A watchdog outside the test's process tree (its parent gone at once,
# its output nowhere, so that ctest waits for neither) does the cleanup once the test is gone.
( setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.5; done
                  tmux -L "$2" -f /dev/null kill-server 2>/dev/null
                  rm -rf "$3"' watchdog $$ "$TMUX_SOCKET" "$WORK" </dev/null >/dev/null 2>&1 & )

fail() {
  echo "FAIL: $*"
  if [ -n "$TARGET" ]; then
    echo "--- screen of run $RUN (TERM=${RUN_TERM:-?}) ---"
    t capture-pane -p -t "$TARGET" 2>/dev/null
    echo "---"
    if [ -s "$WORK/out$RUN.err" ]; then
      echo "--- standard error of run $RUN ---"
      cat "$WORK/out$RUN.err"
      echo "---"
    fi
  fi
  exit 1
}

# The two registry files of an installed system, in DOS form.
write_registry() {
  printf ' 1 \r\ntarno.ctl\r\n\x1a' >"$1/tarno.cue"
  printf '123/45     \r\n\x1a' >"$1/node.cue"
}

# start TERM ROWS [LOCALE]: the program in a new session of 80 x ROWS, in a fresh directory that
# holds the two registry files. The pane's shell records the terminal settings before and after,
# the exit status, and then waits.
start() { start_with write_registry "$1" "$2" "${3:-C.UTF-8}"; }

# start_with PREPARE TERM ROWS LOCALE [ARG...]: as start, but the fresh directory is filled by
# the command PREPARE, called with the directory ("true" leaves it empty), and the program gets
# the ARGs. Its standard error goes to a file (stderr_text).
start_with() {
  local prepare=$1 locale=$4 args=""
  [ $# -gt 4 ] && args=$(printf ' %q' "${@:5}")
  launch "$2" "$3" "$(cat <<SCRIPT
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; LC_ALL=$locale LANG=$locale exec "$LUMECK"$args 2>"\$OUT.err")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)" "$prepare"
}

# launch TERM ROWS BODY [PREPARE]: a new run whose pane runs the shell commands BODY in a fresh
# directory filled by PREPARE (default: the registry files); OUT is the prefix of the run's
# record files.
launch() {
  RUN_TERM=$1
  RUN=$((RUN + 1))
  TARGET="run$RUN"
  DIR="$WORK/dir$RUN"
  mkdir -p "$DIR"
  "${4:-write_registry}" "$DIR" || fail "cannot prepare $DIR"
  printf 'OUT=%q\ncd %q\nulimit -c 0\n%s\nexec sleep 600\n' "$WORK/out$RUN" "$DIR" "$3" \
    >"$WORK/run$RUN.sh"
  if ! t has-session -t keep 2>/dev/null; then
    t new-session -d -s keep -x 80 -y 25 "sleep 3600" || fail "tmux cannot start"
  fi
  t set-option -g default-terminal "$RUN_TERM"
  t new-session -d -s "$TARGET" -x 80 -y "$2" "bash $WORK/run$RUN.sh" || fail "no session"
}

screen() { t capture-pane -p -t "$TARGET"; }
screen_escapes() { t capture-pane -p -e -t "$TARGET"; }
keys() { t send-keys -t "$TARGET" "$@"; }
pane() { t display-message -p -t "$TARGET" "$1"; }

# wait_for TEXT: until the pane shows TEXT (a fixed string).
wait_for() {
  local deadline=$((SECONDS + TIMEOUT))
  until screen | grep -qF -- "$1"; do
    [ $SECONDS -ge $deadline ] && fail "waited ${TIMEOUT}s for: $1"
    sleep 0.05
  done
}

# wait_until COMMAND...: until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + TIMEOUT))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && fail "waited ${TIMEOUT}s for: $*"
    sleep 0.05
  done
}

# wait_gone TEXT: until the pane no longer shows TEXT.
wait_gone() {
  local deadline=$((SECONDS + TIMEOUT))
  while screen | grep -qF -- "$1"; do
    [ $SECONDS -ge $deadline ] && fail "waited ${TIMEOUT}s for this to go: $1"
    sleep 0.05
  done
}

row() { screen | sed -n "$1p"; }
row_has() { row "$1" | grep -qF -- "$2"; }

cursor_at() { [ "$(pane '#{cursor_y} #{cursor_x}')" = "$(($1 - 1)) $(($2 - 1))" ]; }

# expect_row ROW TEXT [CROW CCOL]: until row ROW (from 1) of the pane holds TEXT, and the cursor
# stands at row CROW, column CCOL. A menu leaves the cursor right of its highlighted item, so
# the cursor tells a screen drawn anew from the field that was typed into just before.
expect_row() {
  local deadline=$((SECONDS + TIMEOUT))
  until row_has "$1" "$2" && { [ $# -lt 4 ] || cursor_at "$3" "$4"; }; do
    [ $SECONDS -ge $deadline ] &&
      fail "waited ${TIMEOUT}s for row $1 to hold '$2'${3:+ with the cursor at $3,$4 (it is at $(pane '#{cursor_y},#{cursor_x}') from 0)}"
    sleep 0.05
  done
}

# sgr_before TEXT: the parameters of the colour escapes right before the first TEXT on the pane,
# joined by ";" (empty when the cells before it have the same colours, or when TEXT is not there).
sgr_before() {
  # A shift into or out of the line-drawing set (vt100) may stand between colours and text.
  local line before sgr re=$'((\e\\[[0-9;]*m)+)[\x0e\x0f]?$'
  while IFS= read -r line; do
    [[ $line == *"$1"* ]] || continue
    before=${line%%"$1"*}
    if [[ $before =~ $re ]]; then
      sgr=${BASH_REMATCH[1]//$'\e['/}
      sgr=${sgr//m/;}
      echo "${sgr%;}"
    fi
    return
  done < <(screen_escapes)
}

has_param() { [[ ";$1;" == *";$2;"* ]]; }

# A highlight bar: white on red in colour; reverse video or black on light grey in monochrome.
is_bar() { has_param "$1" 41 || has_param "$1" 7 || { has_param "$1" 30 && has_param "$1" 47; }; }

# expect_bar TEXT: until the menu item TEXT stands in the highlight bar.
expect_bar() {
  local deadline=$((SECONDS + TIMEOUT))
  until is_bar "$(sgr_before "$1")"; do
    [ $SECONDS -ge $deadline ] && fail "the bar is not on '$1' (escapes before it: '$(sgr_before "$1")')"
    sleep 0.05
  done
}

# row_of TEXT: the row (from 1) of the first TEXT on the pane; nothing when it is not there.
row_of() { screen | grep -nF -m1 -- "$1" | cut -d: -f1; }

# stacked LINE...: the pane shows each LINE on the row right under the one before, wherever the
# first stands.
stacked() {
  local first line row
  first=$(row_of "$1") && [ -n "$first" ] || return 1
  row=$first
  for line in "$@"; do
    row_has "$row" "$line" || return 1
    row=$((row + 1))
  done
}

# expect_stacked LINE...: until stacked holds.
expect_stacked() {
  local deadline=$((SECONDS + TIMEOUT))
  until stacked "$@"; do
    [ $SECONDS -ge $deadline ] && fail "waited ${TIMEOUT}s for these lines one under another: $(printf "'%s' " "$@")"
    sleep 0.05
  done
}

# settled: the pane's text and colours as they stand once the program has stopped drawing
# (the same twice, 50 ms apart).
settled() {
  local now before deadline=$((SECONDS + TIMEOUT))
  now=$(screen_escapes)
  until sleep 0.05 && before=$now && now=$(screen_escapes) && [ "$now" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "the screen never stood still"
  done
  printf '%s' "$now"
}

# to_item LABEL: the menu's bar moved to the item LABEL (as shown, from its leading blank:
# " Save control file "), found on the screen, never by its number: a new item leaves every
# other test as it is. A menu leaves the cursor on the row of its bar, so the label's row less
# the cursor's is the number of Downs (Ups, when the item stands above the bar).
to_item() {
  local label=$1 row bar
  wait_for "$label"
  is_bar "$(sgr_before "$label")" && return
  settled >/dev/null
  row=$(row_of "$label")
  bar=$(($(pane '#{cursor_y}') + 1))
  if [ "$row" -gt "$bar" ]; then
    keys $(printf 'Down %.0s' $(seq $((row - bar))))
  elif [ "$row" -lt "$bar" ]; then
    keys $(printf 'Up %.0s' $(seq $((bar - row))))
  fi
  expect_bar "$label"
}

# choose LABEL: to_item LABEL, then Enter.
choose() {
  to_item "$1"
  keys Enter
}

# Items found by choose: the keyword menu's save item and the main menu's.
SAVE_ITEM=" Save control file "
EDIT_ITEM=" Edit an existing file "
ADD_ITEM=" Add a control file "
DELETE_ITEM=" Delete a control file "
NODE_ITEM=" Edit node number "
QUIT_ITEM=" Quit Lumeck "
# The way out of a save's box.
LEAVE_ITEM=" Leave without saving "

# expect_bytes FILE COMMAND...: FILE in the run's directory holds exactly what COMMAND prints.
expect_bytes() {
  local file=$1
  shift
  "$@" >"$WORK/expected"
  cmp -s "$DIR/$file" "$WORK/expected" && return
  fail "$file is not as expected: $(cmp "$DIR/$file" "$WORK/expected" 2>&1)
--- $file ---
$(od -c "$DIR/$file" 2>&1 | head -60)
--- expected ---
$(od -c "$WORK/expected" | head -60)"
}

stderr_text() { cat "$WORK/out$RUN.err" 2>/dev/null; }

# The main menu's items by row (rows 3 to 7).
MENU_ITEMS=(" Edit an existing file " " Add a control file    " " Delete a control file "
            " Edit node number      " " Quit Lumeck           ")

# highlighted_item: the number (1-5) of the main-menu item drawn in the bar's colours: a red
# background (41) or reverse video (7) set right before the item's text.
highlighted_item() {
  local lines i
  mapfile -t lines < <(screen_escapes)
  for i in 1 2 3 4 5; do
    if printf '%s' "${lines[$((i + 1))]}" |
      grep -qE $'\e\\[([0-9]+;)*(41|7)(;[0-9]+)*m[\x0e\x0f]?'"${MENU_ITEMS[$((i - 1))]}"; then
      echo "$i"
      return
    fi
  done
  echo 0
}

expect_highlight() {
  local deadline=$((SECONDS + TIMEOUT)) got
  while got=$(highlighted_item) && [ "$got" != "$1" ]; do
    [ $SECONDS -ge $deadline ] && fail "the bar is on item $got, not $1"
    sleep 0.05
  done
}

exited() { [ -s "$WORK/out$RUN.rc" ]; }
exit_status() { wait_until exited; cat "$WORK/out$RUN.rc"; }
program_pid() { wait_until test -s "$WORK/out$RUN.pid"; cat "$WORK/out$RUN.pid"; }

# The terminal settings are back as they were, echo and canonical input included.
expect_terminal_restored() {
  wait_until test -s "$WORK/out$RUN.stty"
  cmp -s "$WORK/out$RUN.before" "$WORK/out$RUN.after" ||
    fail "terminal settings differ after the run: $(cat "$WORK/out$RUN.stty")"
  grep -qE '(^| )echo( |$)' "$WORK/out$RUN.stty" || fail "echo is off after the run"
  grep -qE '(^| )icanon( |$)' "$WORK/out$RUN.stty" || fail "icanon is off after the run"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
}
