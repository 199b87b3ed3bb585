# kill -9 at a random moment of a control-file save, again and again: the file is always whole,
# its old bytes or its new ones, the registry files are untouched, and the next start leaves no
# temporary file. Every other run holds its fsyncs so that many kills land inside the save.
# LUMECK_E2E_SEED repeats a run's random moments.
source "$(dirname "$0")/faults_lib.sh"
need strace strace

seed=${LUMECK_E2E_SEED:-$((($$ + $(date +%s)) % 32768))}
RANDOM=$seed
MAX_KILLS=${LUMECK_E2E_KILLS:-40}
DEADLINE=$((SECONDS + 45))

pad() { printf "%-$2s" "$1"; }
# The saved file with the given mail path, as the writer makes it.
saved() {
  pad "NODE 120/7" 25
  printf '\r\n%50s\r\n' ""
  pad "MAILPATH $1" 50
  printf '\r\n%50s\r\n%50s\r\n%50s\r\n\x1a' "" "" ""
}
printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$WORK/ctl.0"
saved 'C:\MAILA' >"$WORK/ctl.A"
saved 'C:\MAILB' >"$WORK/ctl.B"
VERSIONS=("$WORK/ctl.0" "$WORK/ctl.A" "$WORK/ctl.B")

files="$WORK/files"
mkdir "$files"
write_registry "$files"
cp "$WORK/ctl.0" "$files/tarno.ctl"
cp "$files/tarno.cue" "$WORK/list.0"
cp "$files/node.cue" "$WORK/node.0"

kills=0 held=0 midsave=0 left=0 old=0 new=0
while [ $kills -lt "$MAX_KILLS" ] && [ $SECONDS -lt $DEADLINE ]; do
  case="kill $((kills + 1)) (seed $seed)"
  if [ $((kills % 2)) = 1 ]; then
    slow_fsync 400000 /dev/null
    run_in "$files" "${SLOW_FSYNC[@]}"
    pause=$((RANDOM % 650))
    held=$((held + 1))
  else
    run_in "$files"
    pause=$((RANDOM % 40))
  fi
  wait_for "Quit Lumeck"
  [ -z "$(temporaries "$files")" ] || fail "$case: the start kept $(temporaries "$files")"
  current=$(same_as "$files/tarno.ctl" "${VERSIONS[@]}") || fail "$case: unknown tarno.ctl"
  # Always the other mail path, so that the old and the new bytes differ.
  if [ "$current" = 2 ]; then path='C:\MAILB' next=3; else path='C:\MAILA' next=2; fi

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
  sleep "$(printf '0.%03d' $pause)"
  pid=$(lumeck_pid)
  has_temporary "$files" && midsave=$((midsave + 1))
  kill -KILL "$pid"
  [ "$(exit_status)" = 137 ] || fail "$case: exit status $(exit_status)"
  has_temporary "$files" && left=$((left + 1))

  got=$(same_as "$files/tarno.ctl" "${VERSIONS[@]}") ||
    fail "$case: tarno.ctl is not whole: $(show_bytes "$files/tarno.ctl")"
  if [ "$got" = "$current" ]; then
    old=$((old + 1))
  elif [ "$got" = "$next" ]; then
    new=$((new + 1))
  else
    fail "$case: tarno.ctl holds bytes of neither this save nor the last"
  fi
  cmp -s "$files/tarno.cue" "$WORK/list.0" || fail "$case: tarno.cue changed"
  cmp -s "$files/node.cue" "$WORK/node.0" || fail "$case: node.cue changed"
  extra=$(ls -A "$files" | grep -vxE 'node\.cue|tarno\.cue|tarno\.ctl|\..+\.lumeck-[0-9]+\.tmp')
  [ -z "$extra" ] || fail "$case: files appeared: $extra"
  end_run
  kills=$((kills + 1))
done

# The last kill's leftover goes at the next start too.
run_in "$files"
wait_for "Quit Lumeck"
[ -z "$(temporaries "$files")" ] || fail "the last start kept $(temporaries "$files")"
keys End Enter
[ "$(exit_status)" = 0 ] || fail "last start: exit status $(exit_status)"

[ $kills -ge 20 ] || fail "only $kills kills in the time"
[ $midsave -gt 0 ] || fail "no kill landed inside a save (seed $seed)"
echo "PASS: $kills kills -9 at random moments of a save ($held with fsync held), $kills files whole:" \
  "$old old bytes, $new new bytes; $midsave kills with the temporary file present," \
  "$left temporaries left and removed by the next start (seed $seed)"
