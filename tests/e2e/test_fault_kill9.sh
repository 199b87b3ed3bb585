# kill -9 at a random moment of a save, again and again, in turn for tarno.ctl, node.cue and
# tarno.cue: every file is always whole, the saved one its old bytes or its new ones, the others
# untouched, and the next start leaves no temporary file. Two runs in three go under strace,
# holding every fsync (so that many kills land inside the save) or every open of the file being
# saved (where a save that wrote the file in place would show it truncated). Every other nine
# kills the three files are kept elsewhere behind links, and the same holds for the files at the
# ends of the links, the links themselves never change, and no temporary outlives the next start.
# The random moments come from a seed, printed first: LUMECK_E2E_SEED=N repeats a run, and CI
# (CI=true) always runs the same one, so that a failure there can be run again as it was.
source "$(dirname "$0")/faults_lib.sh"
need_strace

if [ -n "${LUMECK_E2E_SEED:-}" ]; then
  seed=$LUMECK_E2E_SEED
elif [ "${CI:-}" = true ]; then
  seed=20250
else
  seed=$((($$ + $(date +%s)) % 32768))
fi
echo "seed $seed (LUMECK_E2E_SEED=$seed runs these moments again)"
RANDOM=$seed
MAX_KILLS=${LUMECK_E2E_KILLS:-42}
DEADLINE=$((SECONDS + 45))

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
  keys Enter
  wait_for "(A) -"
  keys Enter
  wait_for " Save control file"
  keys Down Down Down Down Down Enter
  wait_for " Edit  "
  keys Enter
  keys -l "$path"
  keys Enter
  wait_until eval 'screen_row 5 | grep -qF "│ $path "'
  keys End Enter End Enter
}
save_node.cue() {
  local net=111
  next=2
  [ "$current" = 2 ] && net=222 next=3
  keys End Up Enter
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
    keys Down Down Enter
    wait_for "Return to main menu"
    keys Enter
    wait_for " (B) -    notes.ctl "
    keys Down Enter
    wait_for "Delete this file ?"
    keys Down Enter
    wait_until eval '! screen | grep -qF "(B) -"'
  else # one name: add a second
    next=2
    keys Down Enter
    wait_for "Return to main menu"
    keys Enter
    keys -l notes.ctl
    keys Enter
    wait_for "(B) -    notes.ctl"
  fi
  keys Down Enter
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
  if [ $(($1 / 9 % 2)) = 0 ]; then
    home=$files stores=("$files")
  else
    home=$linked stores=("$bbs" "$bbs/cfg")
  fi
}
stored_temporaries() { local d; for d in "${stores[@]}"; do temporaries "$d"; done; }
# unexpected DIR NAMES: the entries of DIR that are neither the NAMES (a regular expression) nor
# the saves' temporaries.
unexpected() { ls -A "$1" | grep -vxE "$2|\..+\.lumeck-([0-9a-f]{16}|[0-9]+)\.tmp"; }

kills=0 held=0 midsave=0 left=0 old=0 new=0 linkedkills=0
declare -A saved=([tarno.ctl]=0 [node.cue]=0 [tarno.cue]=0)
while [ $kills -lt "$MAX_KILLS" ] && [ $SECONDS -lt $DEADLINE ]; do
  name=${NAMES[$((kills % 3))]}
  what="kill $((kills + 1)) saving $name (seed $seed)"
  layout $kills
  [ "$home" = "$linked" ] && linkedkills=$((linkedkills + 1))
  # In turn: no strace, every fsync held, every open of the file being saved held.
  case $((kills / 3 % 3)) in
    0)
      run_in "$home"
      pause=$((RANDOM % 40))
      ;;
    1)
      slow_fsync 400000 /dev/null
      run_in "$home" "${SLOW[@]}"
      pause=$((RANDOM % 650))
      held=$((held + 1))
      ;;
    2)
      slow_open 400000 /dev/null "$name"
      run_in "$home" "${SLOW[@]}"
      pause=$((RANDOM % 650))
      held=$((held + 1))
      ;;
  esac
  wait_for "Quit Lumeck"
  [ -z "$(stored_temporaries)" ] || fail "$what: the start kept $(stored_temporaries)"
  for other in "${NAMES[@]}"; do cp "$home/$other" "$WORK/before.$other"; done
  current=$(same_as "$home/$name" $(versions "$name")) || fail "$what: unknown $name"

  "save_$name"
  sleep "$(printf '0.%03d' $pause)"
  pid=$(lumeck_pid)
  [ -n "$(stored_temporaries)" ] && midsave=$((midsave + 1))
  kill -KILL "$pid"
  [ "$(exit_status)" = 137 ] || fail "$what: exit status $(exit_status)"
  [ -n "$(stored_temporaries)" ] && left=$((left + 1))

  got=$(same_as "$home/$name" $(versions "$name")) ||
    fail "$what: $name is not whole: $(show_bytes "$home/$name")"
  if [ "$got" = "$current" ]; then
    old=$((old + 1))
  elif [ "$got" = "$next" ]; then
    new=$((new + 1))
    saved[$name]=$((saved[$name] + 1))
  else
    fail "$what: $name holds bytes of neither this save nor the last"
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

# The last kills' leftovers go at the next start too, in either layout.
for last in 0 9; do
  layout $last
  run_in "$home"
  wait_for "Quit Lumeck"
  [ -z "$(stored_temporaries)" ] || fail "the last start kept $(stored_temporaries)"
  keys End Enter
  [ "$(exit_status)" = 0 ] || fail "last start: exit status $(exit_status)"
  end_run
done

[ $kills -ge 21 ] || fail "only $kills kills in the time"
[ $linkedkills -ge 9 ] || fail "only $linkedkills kills with the files behind links"
[ $midsave -gt 0 ] || fail "no kill landed inside a save (seed $seed)"
for name in "${NAMES[@]}"; do
  [ "${saved[$name]}" -gt 0 ] || fail "no save of $name got through (seed $seed)"
done
echo "PASS: $kills kills -9 at random moments of saves of tarno.ctl, node.cue and tarno.cue" \
  "($held with fsync or open held), $kills files whole: $old old bytes, $new new bytes" \
  "(${saved[tarno.ctl]}, ${saved[node.cue]}, ${saved[tarno.cue]}), $linkedkills of them behind" \
  "links; $midsave kills" \
  "with the temporary file present, $left temporaries left and removed by the next start" \
  "(seed $seed)"
