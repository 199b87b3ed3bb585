# Ctrl+Z under a shell with job control: the terminal is given back (its modes, the main screen,
# mouse reporting off) and the program stops; after fg it draws its screen again in full, turns
# mouse reporting on again and goes on where it was. Where no shell could bring it back
# (SIGTSTP ignored from the start, or no shell with job control above it), Ctrl+Z is a key as
# before: the menu beeps at it.
source "$(dirname "$0")/matrix_lib.sh"

RESTORED="modes icanon echo isig iexten ixon icrnl opost"

expect_out() {  # NAME LINE...: ptydrive printed exactly these lines
  local name=$1
  shift
  diff <(printf '%s\n' "$@") "$WORK/$name/out" >"$WORK/$name/diff" ||
    fail "$name: $(cat "$WORK/$name/diff")"
}

drive_command stopped \
  bash -c 'set -m; "$0" --mouse; echo STOPPED; read -r; fg >/dev/null; echo "DONE $?"' \
  "$LUMECK" <<SCRIPT
expect Quit Lumeck
send \e[B
cursor-at 4 26
mouse
send \x1a
expect STOPPED
modes
mouse
cursor
raw $WORK/stopped/raw.before
send \r
cursor-at 4 26
mouse
raw $WORK/stopped/raw.after
choose  Quit Lumeck
expect DONE 0
end
SCRIPT
# Where the shell left the cursor on the main screen is its business.
sed -i -E 's/^cursor [0-9]+ [0-9]+ /cursor - - /' "$WORK/stopped/out"
# The terminal's own cursor while stopped: xterm-256color's Se, the steady block (style 2).
expect_out stopped "mouse reporting=1 sgr=1" "$RESTORED" "mouse reporting=0 sgr=0" \
  "cursor - - visible=1 style=2 alternate=0" "mouse reporting=1 sgr=1" "status 0"
after=$(cat "$WORK/stopped/raw.after")
[[ $after == *$'\e[H\e[2J'* ]] || fail "after fg: the screen was not cleared and drawn again"
for text in "Lumeck 1.0" "Edit an existing file" "Quit Lumeck"; do
  [[ $after == *"$text"* ]] || fail "after fg: \"$text\" not drawn again"
done

# Stopped inside a field that types over: the redraw after fg gives the cursor its shape again
# (an underline, style 3), as it draws every cell. Ctrl+C right behind Ctrl+Z, in one burst, is
# an ordinary key after fg: the menu beeps at it.
drive_command field bash -c 'set -m; "$0"; echo "STOPPED 1"; read -r; fg >/dev/null
  echo "STOPPED 2"; read -r; fg >/dev/null; echo "DONE $?"' "$LUMECK" <<SCRIPT
expect Quit Lumeck
choose  Edit node number
expect ││   123 │
send \r
expect │ Net   ││       │
sleep 50
cursor
send \x1a
expect STOPPED 1
cursor
raw $WORK/field/raw.before
send \r
expect │ Net   ││       │
sleep 100
cursor
raw $WORK/field/raw.after
send 7\r
expect ││     7 │
choose  Save
expect Quit Lumeck
send \x1a\x03
expect STOPPED 2
send \r
expect Quit Lumeck
sleep 100
raw $WORK/field/raw.burst
choose  Quit Lumeck
expect DONE 0
end
SCRIPT
sed -i -E 's/^cursor [0-9]+ [0-9]+ (visible=1 style=2 alternate=0)$/cursor - - \1/' "$WORK/field/out"
expect_out field "cursor 5 12 visible=1 style=3 alternate=1" "cursor - - visible=1 style=2 alternate=0" \
  "cursor 5 12 visible=1 style=3 alternate=1" "status 0"
[[ $(cat "$WORK/field/raw.after") == *$'\e[3 q'* ]] || fail "after fg: the field's cursor shape not sent"
[[ $(cat "$WORK/field/raw.burst") == *$'\a'* ]] || fail "Ctrl+C behind Ctrl+Z: no beep after fg"
expect_bytes_of() { printf "$2" | cmp -s - "$1" || fail "$1: $(od -c "$1" | head -3)"; }
expect_bytes_of "$WORK/field/node.cue" '7/45       \r\n\x1a'

# Ctrl+C typed while the program is stopped but its process group still has the terminal (the
# moments before a shell takes it back, or after fg before the program takes it again): the
# terminal, its modes given back, turns it into SIGINT. It is still only the key: after the
# program goes on, the menu beeps at it and nothing ends. The parent here keeps the program's
# group in the foreground for as long as it is stopped, so that the moment lasts.
cat >"$WORK/holder.pl" <<'PERL'
use POSIX qw(setpgid tcsetpgrp tcgetpgrp WUNTRACED WIFSTOPPED WIFEXITED WEXITSTATUS WTERMSIG);
my $pid = fork // die "fork: $!";
if ($pid == 0) {
  setpgid(0, 0);
  select(undef, undef, undef, 0.01) until tcgetpgrp(0) == $$;
  exec @ARGV or die "exec: $!";
}
setpgid($pid, $pid);
tcsetpgrp(0, $pid) or die "tcsetpgrp: $!";
waitpid($pid, WUNTRACED);
die "not stopped\n" unless WIFSTOPPED(${^CHILD_ERROR_NATIVE});
print "STOPPED\r\n";
select(undef, undef, undef, 0.01) until -e "go";
kill "CONT", -$pid;
waitpid($pid, 0);
my $status = ${^CHILD_ERROR_NATIVE};
exit(WIFEXITED($status) ? WEXITSTATUS($status) : 128 + WTERMSIG($status));
PERL
# Ctrl+\ the same: the terminal turns it into SIGQUIT then, and it too is only the key.
for held in "held \x03 Ctrl+C" "held-quit \x1c Ctrl+\\"; do
  read -r name bytes label <<<"$held"
  drive_command "$name" perl "$WORK/holder.pl" "$LUMECK" <<SCRIPT
expect Quit Lumeck
send \x1a
expect STOPPED
modes
send $bytes
sleep 100
raw $WORK/$name/raw.before
shell touch go
expect Quit Lumeck
sleep 200
raw $WORK/$name/raw.after
choose  Quit Lumeck
end
SCRIPT
  expect_out "$name" "$RESTORED" "status 0"
  [[ $(cat "$WORK/$name/raw.after") == *$'\a'* ]] ||
    fail "$name: $label while stopped: no beep after it went on"
done

# No way back: SIGTSTP ignored under a job-control shell, and the driver's own session, where
# the program's process group has no shell above it. Ctrl+Z beeps and the menu stays.
for how in ignored orphaned; do
  if [ $how = ignored ]; then
    # Not the last command of the shell, which would exec it: the shell stays above it.
    command=(bash -c 'set -m; trap "" TSTP; "$0"; exit $?' "$LUMECK")
  else
    command=("$LUMECK")
  fi
  drive_command "$how" "${command[@]}" <<SCRIPT
expect Quit Lumeck
send \e[B
cursor-at 4 26
raw $WORK/$how/raw.before
send \x1a
sleep 300
raw $WORK/$how/raw.after
cursor
choose  Quit Lumeck
end
SCRIPT
  expect_out "$how" "cursor 4 26 visible=1 style=3 alternate=1" "status 0"
  if [ $how = ignored ]; then
    # An ignore inherited stays: SIGTSTP sent from outside does not stop the program either.
    drive_command ignored-kill "${command[@]}" <<SCRIPT
expect Quit Lumeck
signal TSTP
sleep 200
send \e[B
cursor-at 4 26
choose  Quit Lumeck
end
SCRIPT
    expect_out ignored-kill "status 0"
  fi
  [ "$(cat "$WORK/$how/raw.after")" = $'\a' ] ||
    fail "$how: Ctrl+Z sent $(printf %q "$(cat "$WORK/$how/raw.after")"), not the bell alone"
done
echo "suspend: ok"
