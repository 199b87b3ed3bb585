#!/usr/bin/env bash
# A test killed outright, as ctest kills one at its timeout, leaves no tmux server, no socket and
# no directory behind.
source "$(dirname "$0")/lib.sh"
cat >"$WORK/killed.sh" <<SCRIPT
source $(printf %q "$(dirname "$0")/lib.sh") $(printf %q "$LUMECK")
start xterm-256color 25
wait_for " Quit Lumeck"
echo "\$WORK \$TMUX_TMPDIR/tmux-\$(id -u)/\$TMUX_SOCKET \$(t display-message -p '#{pid}')" \
  >$(printf %q "$WORK/killed.info")
while :; do sleep 0.2; done
SCRIPT
bash "$WORK/killed.sh" >"$WORK/killed.out" 2>&1 &
killed=$!
wait_until test -s "$WORK/killed.info"
read -r work socket server <"$WORK/killed.info"
[ -S "$socket" ] && kill -0 "$server" || fail "the killed test had no tmux server: $(cat "$WORK/killed.out")"
kill -KILL "$killed"
wait "$killed" 2>/dev/null
gone() { ! kill -0 "$server" 2>/dev/null && [ ! -e "$socket" ] && [ ! -e "$work" ]; }
wait_until gone
echo "PASS: a killed test cleans up"
