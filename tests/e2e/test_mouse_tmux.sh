# --mouse under tmux with its mouse on: a tmux client attached in a pty of our own gets xterm's
# mouse reports (and X10 ones), and tmux passes them on to the program as its own SGR reports.
# Clicks choose a main-menu item, a pick-list entry and a keyword-menu item, the wheel moves the
# bar, a click places the cursor in the Net field, a click dismisses a help screen, and the
# too-small notice ignores clicks. After the quit, SIGTERM and while stopped, the pane reports no
# more mouse events.
source "$(dirname "$0")/matrix_lib.sh"

TMUX_CMD="tmux -L $TMUX_SOCKET -f /dev/null"
click() { echo "send \\e[<0;$2;$1M\\e[<0;$2;$1m"; }
wheel() { echo "send \\e[<$((64 + $1));${3:-40};${2:-12}M"; }
# A click on an item goes where its label stands; click ROW COLUMN is for spots that are no item.
click_on() { echo "click $1"; }
# Script lines that wait for the pane: its cursor at ROW COLUMN (from 1), its mouse flags.
cursor_is() { echo "until [ \"\$($TMUX_CMD display -p -t $TARGET '#{cursor_y} #{cursor_x}')\" = '$(($1 - 1)) $(($2 - 1))' ]"; }
flags_are() { echo "until [ \"\$($TMUX_CMD display -p -t $TARGET '#{mouse_standard_flag}#{mouse_sgr_flag}')\" = $1 ]"; }

mouse_flags() { pane '#{mouse_standard_flag}#{mouse_sgr_flag}'; }

start_with write_registry tmux-256color 25 C.UTF-8 --mouse
t set-option -g mouse on
t set-option -g status off
wait_for "Quit Lumeck"
{
  echo "expect Quit Lumeck"
  flags_are 11
  wheel 1 && wheel 1 20 70 && cursor_is 5 26
  wheel 0 && wheel 0 && wheel 0 1 1 && cursor_is 7 26
  click_on "$EDIT_ITEM" && echo "expect (A) -    tarno.ctl"
  echo "click-x10 (A) -    tarno.ctl" && echo "expect Keyword           - Defined" # by X10
  click_on " Node " && echo "expect │ Net   ││   123 │"
  click_on " Help  " && echo "expect Press any key to continue"
  # Only the left click ends it, on the spot of the editor's Done, which it would otherwise choose.
  wheel 1 && echo 'send \e[<2;4;8M\e[<2;4;8m\e[<0;4;8m'
  click 8 4 && echo "expect │ Net   ││   123 │" && cursor_is 5 9
  click 5 4 && cursor_is 5 12
  click 5 14 && cursor_is 5 14
  echo "send 42" && echo "expect │ Net   ││   42  │"
  echo 'send \r' && echo "expect │ Net   ││    42 │"
  click_on " Done  " && echo "expect Keyword           - Defined"
  click_on "$SAVE_ITEM" && echo "expect Quit Lumeck"
  echo "shell grep -q '^NODE 42/45 ' $DIR/tarno.ctl"
  # A window too small: clicks on the notice are dropped, a key typed meanwhile is kept.
  echo "shell $TMUX_CMD resize-window -t $TARGET -x 60 -y 25"
  echo "until $TMUX_CMD capture-pane -p -t $TARGET | grep -qF 'Lumeck needs a window'"
  click 3 10 && wheel 1 && echo 'send \e[B' && echo "sleep 300"
  echo "shell $TMUX_CMD resize-window -t $TARGET -x 80 -y 25"
  echo "expect Quit Lumeck" && cursor_is 4 26
  click_on "$QUIT_ITEM"
  echo "until [ -s $WORK/out$RUN.rc ]"
  flags_are 00
} >"$WORK/tmux.script"
(cd "$DIR" && TERM=xterm-256color LC_ALL=C.UTF-8 LANG=C.UTF-8 "$PTYDRIVE" -t 5000 \
  $TMUX_CMD attach -t "$TARGET" <"$WORK/tmux.script" >"$WORK/tmux.log" 2>&1) ||
  fail "by mouse through tmux: $(cat "$WORK/tmux.log")"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
[ "$(mouse_flags)" = 00 ] || fail "the pane still reports the mouse after the quit"

# SIGTERM: the program ends at once, with the reporting off.
start_with write_registry tmux-256color 25 C.UTF-8 --mouse
wait_for "Quit Lumeck"
wait_until test "$(mouse_flags)" = 11
kill -s TERM "$(program_pid)"
[ "$(exit_status)" = 143 ] || fail "SIGTERM: exit status $(exit_status)"
expect_terminal_restored
[ "$(mouse_flags)" = 00 ] || fail "SIGTERM: the pane still reports the mouse"

# Stopped, the program leaves the mouse to the shell; continued, it takes it back.
launch tmux-256color 25 "$(cat <<SCRIPT
set -m
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; LC_ALL=C.UTF-8 exec "$LUMECK" --mouse)
for i in \$(seq 50); do
  [ "\$(tmux display -p -t "\$TMUX_PANE" '#{mouse_any_flag}')" = 0 ] && break
  sleep 0.1
done
tmux display -p -t "\$TMUX_PANE" '#{mouse_any_flag}' >"\$OUT.stopped"
fg >/dev/null
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)"
wait_for "Quit Lumeck"
wait_until test "$(mouse_flags)" = 11
kill -s TSTP "$(program_pid)"
wait_until test -s "$WORK/out$RUN.stopped"
[ "$(cat "$WORK/out$RUN.stopped")" = 0 ] || fail "the mouse still reported while stopped"
wait_for "Quit Lumeck"
wait_until test "$(mouse_flags)" = 11
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after a stop"
expect_terminal_restored
[ "$(mouse_flags)" = 00 ] || fail "the pane still reports the mouse after stop, go on and quit"
echo "mouse in tmux: ok"
