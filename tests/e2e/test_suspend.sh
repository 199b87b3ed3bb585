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
expect_out stopped "mouse reporting=1 sgr=1" "$RESTORED" "mouse reporting=0 sgr=0" \
  "cursor - - visible=1 style=0 alternate=0" "mouse reporting=1 sgr=1" "status 0"
after=$(cat "$WORK/stopped/raw.after")
[[ $after == *$'\e[H\e[2J'* ]] || fail "after fg: the screen was not cleared and drawn again"
for text in "Lumeck 1.0" "Edit an existing file" "Quit Lumeck"; do
  [[ $after == *"$text"* ]] || fail "after fg: \"$text\" not drawn again"
done

# No way back: SIGTSTP ignored under a job-control shell, and the driver's own session, where
# the program's process group has no shell above it. Ctrl+Z beeps and the menu stays.
for how in ignored orphaned; do
  if [ $how = ignored ]; then
    command=(bash -c 'set -m; trap "" TSTP; "$0"' "$LUMECK")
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
  [ "$(cat "$WORK/$how/raw.after")" = $'\a' ] ||
    fail "$how: Ctrl+Z sent $(printf %q "$(cat "$WORK/$how/raw.after")"), not the bell alone"
done
echo "suspend: ok"
