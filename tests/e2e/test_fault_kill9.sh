# kill -9 inside a save, in turn for tarno.ctl, node.cue and tarno.cue, at each point where a cut
# would show a fault: the temporary just made (held at its lock), the temporary written (held at
# its fsync) and the temporary renamed over the file (held right after the rename, before the
# directory's fsync). strace holds the save there and the kill comes once the program stands
# still at that call, so every kill lands inside a save. Every file is always whole: the saved
# one has its old bytes before the rename (so it was never written in place) and its new ones
# after it, the others are untouched, and the next start leaves no temporary file. Every other
# kill the three files are kept elsewhere behind links, and the same holds for the files at the
# ends of the links, the links themselves never change, and no temporary outlives the next start.
source "$(dirname "$0")/faults_lib.sh"
need_strace

# The calls the holds are told by, by number (as /proc/PID/syscall shows them).
read -r SYS_fsync SYS_flock SYS_renameat SYS_renameat2 < <(
  printf '#include <sys/syscall.h>\nSYS_fsync SYS_flock SYS_renameat SYS_renameat2\n' |
    cpp -P | tail -1
)
[[ "$SYS_fsync $SYS_flock $SYS_renameat" =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]] ||
  fail "no syscall numbers from <sys/syscall.h>: $SYS_fsync $SYS_flock $SYS_renameat"
# microseconds: long enough for the kill to come first; strace lets the program die only once
# the hold is over, so a kill costs the rest of it.
HOLD=1500000

pad() { printf "%-$2s" "$1"; }
# Each file's versions: as installed, then the two that the saves below go back and forth
# between, so that a save's old and new bytes always differ.
saved_ctl() {
  pad "NODE 120/7" 25
  printf '\r\n%50s\r\n' ""
  pad "MAILPATH $1" 50
  printf '\r\n%50s\r\n%50s\r\n%50s\r\n\x1a' "" "" ""
}
printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$WORK/tarno.ctl.1"
saved_ctl 'C:\MAILA' >"$WORK/tarno.ctl.2"
saved_ctl 'C:\MAILB' >"$WORK/tarno.ctl.3"
write_registry "$WORK"
mv "$WORK/node.cue" "$WORK/node.cue.1"
mv "$WORK/tarno.cue" "$WORK/tarno.cue.1"
printf '111/45     \r\n\x1a' >"$WORK/node.cue.2"
printf '222/45     \r\n\x1a' >"$WORK/node.cue.3"
printf ' 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a' >"$WORK/tarno.cue.2"
printf ' 1 \r\ntarno.ctl   \r\n\x1a' >"$WORK/tarno.cue.3"
NAMES=(tarno.ctl node.cue tarno.cue)
versions() { echo "$WORK/$1.1" "$WORK/$1.2" "$WORK/$1.3"; }

# The save of each file, from the main menu up to the key that starts it; $current is the
# version on disk, $next is set to the version the save writes.
save_tarno.ctl() {
  local path='C:\MAILA'
  next=2
  [ "$current" = 2 ] && path='C:\MAILB' next=3
  choose "$EDIT_ITEM"
  wait_for "(A) -"
  keys Enter
  choose " MailPath "
  wait_for " Edit  "
  keys Enter
  keys -l "$path"
  keys Enter
  wait_until eval 'screen_row 5 | grep -qF "│ $path "'
  keys End Enter
  choose "$SAVE_ITEM"
}
save_node.cue() {
  local net=111
  next=2
  [ "$current" = 2 ] && net=222 next=3
  choose "$NODE_ITEM"
  wait_for " Setup "
  keys Enter
  keys -l $net
  keys Enter
  wait_until eval 'screen_row 5 | grep -qF "│   $net │"'
  keys End Enter
}
save_tarno.cue() {
  if [ "$current" = 2 ]; then # two names: delete the second
    next=3
    choose "$DELETE_ITEM"
    wait_for "Return to main menu"
    keys Enter
    choose " (B) -    notes.ctl "
    wait_for "Delete this file ?"
    choose " Yes "
    wait_until eval '! screen | grep -qF "(B) -"'
  else # one name: add a second
    next=2
    choose "$ADD_ITEM"
    wait_for "Return to main menu"
    keys Enter
    keys -l notes.ctl
    keys Enter
    wait_for "(B) -    notes.ctl"
  fi
  choose " Return to main menu"
  wait_for "Save changes?"
  keys Enter
}

files="$WORK/files"
mkdir "$files"
for name in "${NAMES[@]}"; do cp "$WORK/$name.1" "$files/$name"; done
# The same files kept elsewhere, as a BBS may keep its configuration: the program's directory
# holds only links (a relative one, an absolute one, and a chain of two ending in a directory of
# its own), and a save replaces the file at the end, in that file's directory.
linked="$WORK/linked" bbs="$WORK/bbs"
mkdir "$linked" "$bbs" "$bbs/cfg"
cp "$WORK/tarno.ctl.1" "$bbs/tarno.ctl"
cp "$WORK/node.cue.1" "$bbs/node.cue"
cp "$WORK/tarno.cue.1" "$bbs/cfg/TARNO.CUE"
ln -s ../bbs/tarno.ctl "$linked/tarno.ctl"
ln -s "$bbs/node.cue" "$linked/node.cue"
ln -s ../bbs/list "$linked/tarno.cue"
ln -s cfg/TARNO.CUE "$bbs/list"
links() { for link in "$linked"/* "$bbs/list"; do echo "$link -> $(readlink "$link")"; done; }
links >"$WORK/links"

# layout N: for the Nth kill, home (where the program runs) and stores (the directories that
# hold the files themselves, where the saves' temporaries go).
layout() {
  if [ $(($1 % 2)) = 0 ]; then
    home=$files stores=("$files")
  else
    home=$linked stores=("$bbs" "$bbs/cfg")
  fi
}
stored_temporaries() { local d; for d in "${stores[@]}"; do temporaries "$d"; done; }
# unexpected DIR NAMES: the entries of DIR that are neither the NAMES (a regular expression) nor
# the saves' temporaries.
unexpected() { ls -A "$1" | grep -vxE "$2|\..+\.lumeck-([0-9a-f]{16}|[0-9]+)\.tmp"; }

# held_at PID CALL... : the program stands still in one of the CALLs (numbers), strace holding
# it; with a descriptor as the call's first argument, that descriptor is a save's temporary.
held_at() {
  local pid=$1 nr fd rest call
  shift
  grep -q '^State:.*tracing stop' "/proc/$pid/status" 2>/dev/null || return 1
  read -r nr fd rest <"/proc/$pid/syscall" 2>/dev/null || return 1
  for call; do
    [ "$nr" = "$call" ] || continue
    [ "$call" = "$SYS_renameat" ] || [ "$call" = "$SYS_renameat2" ] && return 0
    [[ $(readlink "/proc/$pid/fd/$((fd))") == */.*.lumeck-*.tmp ]] && return 0
  done
  return 1
}

# The points of a save, in turn: the strace that holds the save there, the calls it stands still
# in, and whether the file then has its new bytes and the temporary is there.
PLACES=(made written renamed)
hold_made() {
  # The directory's lock at the start is the first flock; the temporary's is the next.
  SLOW=(strace -o /dev/null -e trace=flock -e "inject=flock:delay_enter=$HOLD:when=2+")
  calls=("$SYS_flock") bytes=old temporary=yes
}
hold_written() {
  SLOW=(strace -o /dev/null -e trace=fsync -e "inject=fsync:delay_enter=$HOLD")
  calls=("$SYS_fsync") bytes=old temporary=yes
}
hold_renamed() {
  SLOW=(strace -o /dev/null -e trace=renameat,renameat2
    -e "inject=renameat,renameat2:delay_exit=$HOLD")
  calls=("$SYS_renameat" "$SYS_renameat2") bytes=new temporary=no
}

kills=0 old=0 new=0 left=0 linkedkills=0
for place in "${PLACES[@]}"; do
  for name in "${NAMES[@]}"; do
    what="kill $((kills + 1)): $name, the temporary $place"
    layout $kills
    [ "$home" = "$linked" ] && linkedkills=$((linkedkills + 1)) what+=", behind links"
    "hold_$place"
    run_in "$home" "${SLOW[@]}"
    wait_for "Quit Lumeck"
    [ -z "$(stored_temporaries)" ] || fail "$what: the start kept $(stored_temporaries)"
    for other in "${NAMES[@]}"; do cp "$home/$other" "$WORK/before.$other"; done
    current=$(same_as "$home/$name" $(versions "$name")) || fail "$what: unknown $name"

    "save_$name"
    pid=$(lumeck_pid)
    wait_until held_at "$pid" "${calls[@]}"
    [ -n "$(stored_temporaries)" ] && has=yes || has=no
    [ "$has" = "$temporary" ] || fail "$what: a temporary there: $has"
    kill -KILL "$pid"
    [ "$(exit_status)" = 137 ] || fail "$what: exit status $(exit_status)"
    [ -n "$(stored_temporaries)" ] && left=$((left + 1))

    got=$(same_as "$home/$name" $(versions "$name")) ||
      fail "$what: $name is not whole: $(show_bytes "$home/$name")"
    if [ "$bytes" = old ]; then
      [ "$got" = "$current" ] || fail "$what: $name has changed before the rename"
      old=$((old + 1))
    else
      [ "$got" = "$next" ] || fail "$what: $name is not the new file after the rename"
      new=$((new + 1))
    fi
    for other in "${NAMES[@]}"; do
      [ "$other" = "$name" ] || cmp -s "$home/$other" "$WORK/before.$other" ||
        fail "$what: $other changed"
    done
    extra=$(
      unexpected "$files" 'node\.cue|tarno\.cue|tarno\.ctl'
      unexpected "$bbs" 'node\.cue|tarno\.ctl|list|cfg'
      unexpected "$bbs/cfg" 'TARNO\.CUE'
      ls -A "$linked" | grep -vxE 'node\.cue|tarno\.cue|tarno\.ctl' # never a temporary beside a link
    )
    [ -z "$extra" ] || fail "$what: files appeared: $extra"
    links | cmp -s - "$WORK/links" || fail "$what: a link changed: $(links | diff "$WORK/links" -)"
    end_run
    kills=$((kills + 1))
  done
done

# The last kills' leftovers go at the next start too, in either layout.
for last in 0 1; do
  layout $last
  run_in "$home"
  wait_for "Quit Lumeck"
  [ -z "$(stored_temporaries)" ] || fail "the last start kept $(stored_temporaries)"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "last start: exit status $(exit_status)"
  end_run
done

echo "PASS: $kills kills -9 inside saves of tarno.ctl, node.cue and tarno.cue, each held with its" \
  "temporary made, written and renamed ($kills of $kills inside a save, $linkedkills of them" \
  "behind links): every file whole, $old with the old bytes, $new with the new ones; $left" \
  "temporaries left and removed by the next start"
