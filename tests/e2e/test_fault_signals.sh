# SIGTERM, SIGHUP and SIGQUIT, each at least once, at the main menu, inside a field and in the
# middle of each of the three saves, each place once: the program dies of the signal (no core),
# the terminal is as it was, every file is whole (old bytes, or the new ones of the save that was
# cut), and the next start clears the save's temporary file. Each signal cuts a save. Every other
# run keeps the three files in another directory behind links: the links stay as they were, and
# the temporaries go beside the files and are cleared there.
source "$(dirname "$0")/faults_lib.sh"
need_strace

pad() { printf "%-$2s" "$1"; }
printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$WORK/ctl.old"
{
  pad "NODE 120/7" 25
  printf '\r\n%50s\r\n' ""
  pad 'MAILPATH C:\MAIL\' 50
  printf '\r\n%50s\r\n%50s\r\n%50s\r\n\x1a' "" "" ""
} >"$WORK/ctl.new"
printf '77/45      \r\n\x1a' >"$WORK/node.new"
printf ' 2 \r\ntarno.ctl   \r\nnotes.ctl   \r\n\x1a' >"$WORK/list.new"

# Each place leaves the program waiting there; a save is left held in its fsync.
at_menu() { expect_highlight 1; }
in_field() {
  choose "$NODE_ITEM"
  wait_for " Setup "
  keys Enter 1 2
  wait_until eval 'screen_row 5 | grep -qF "│ 12    │"'
}
saving_ctl() {
  choose "$EDIT_ITEM"
  wait_for "(A) -"
  keys Enter
  choose "$SAVE_ITEM"
  wait_until has_temporary "$store"
}
saving_node() {
  choose "$NODE_ITEM"
  wait_for " Setup "
  keys Enter 7 7 Enter
  wait_until eval 'screen_row 5 | grep -qF "│    77 │"'
  keys End Enter
  wait_until has_temporary "$store"
}
saving_list() {
  choose "$ADD_ITEM"
  wait_for " Return to main menu"
  keys Enter notes.ctl Enter
  choose " Return to main menu"
  wait_for "Save changes?"
  keys Enter
  wait_until has_temporary "$store"
}

# check_file NAME OLD NEW: the file is its old bytes, or its new ones when NEW is given.
check_file() {
  local which
  which=$(same_as "$DIR/$1" "$2" ${3:+"$3"}) ||
    fail "$what: $1 is neither old nor new: $(show_bytes "$DIR/$1")"
  [ "$which" = 2 ] && news=$((news + 1))
  return 0
}

# links_intact: in a linked run, the three names are still the links they were.
links_intact() {
  [ "$store" = "$DIR" ] && return 0
  local name
  for name in tarno.ctl node.cue tarno.cue; do
    [ "$(readlink "$DIR/$name")" = "../$(basename "$store")/$name" ] || return 1
  done
}

runs=0 news=0 cleared=0 linkedruns=0 turn=0
signals=(TERM HUP QUIT)
for place in at_menu in_field saving_ctl saving_node saving_list; do
  signal=${signals[$((turn % 3))]}
  turn=$((turn + 1))
  dir="$WORK/files$RUN"
  store=$dir
  mkdir -p "$dir"
  # Every other run, and so each place with some signal, with the files behind links.
  [ $((turn % 2)) = 0 ] && store="$dir.bbs" linkedruns=$((linkedruns + 1))
  what="SIG$signal $place$([ "$store" != "$dir" ] && echo ", files behind links")"
  mkdir -p "$store"
  write_registry "$store"
  cp "$WORK/ctl.old" "$store/tarno.ctl"
  if [ "$store" != "$dir" ]; then
    for name in tarno.ctl node.cue tarno.cue; do ln -s "../$(basename "$store")/$name" "$dir/$name"; done
  fi
  mkdir "$WORK/before$RUN" && cp "$dir"/* "$WORK/before$RUN/"
  before="$WORK/before$RUN"
  log="$WORK/strace$((RUN + 1))"
  slow_fsync 1500000 "$log"
  run_in "$dir" "${SLOW[@]}"
  wait_for "Quit Lumeck"
  "$place"
  kill -s "$signal" "$(lumeck_pid)"
  status=$(exit_status)
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected"
  tail -1 "$log" | grep -qx "+++ killed by SIG$signal +++" ||
    fail "$what: did not die of the signal: $(tail -1 "$log")"
  expect_terminal_restored
  check_file tarno.ctl "$before/tarno.ctl" \
    "$([ $place = saving_ctl ] && echo "$WORK/ctl.new")"
  check_file node.cue "$before/node.cue" "$([ $place = saving_node ] && echo "$WORK/node.new")"
  check_file tarno.cue "$before/tarno.cue" "$([ $place = saving_list ] && echo "$WORK/list.new")"
  links_intact || fail "$what: a link changed: $(ls -l "$DIR")"
  left=$(ls -A "$DIR" | grep -vxE 'node\.cue|tarno\.cue|tarno\.ctl')
  [ "$store" != "$DIR" ] && left+=$(ls -A "$store" | grep -vxE 'node\.cue|tarno\.cue|tarno\.ctl')
  if [ "${place#saving}" != "$place" ]; then
    [ -n "$(temporaries "$store")" ] && cleared=$((cleared + 1))
    left=$(echo "$left" | grep -vxE '\..+\.lumeck-([0-9a-f]{16}|[0-9]+)\.tmp')
  fi
  [ -z "$left" ] || fail "$what: files left: $left"
  end_run

  # The next start removes the save's leftover and finds the files as they were.
  run_in "$dir"
  wait_for "Quit Lumeck"
  [ -z "$(temporaries "$store")" ] || fail "$what: temporary kept by the next start"
  [ "$(ls -A "$DIR" | wc -l)" = 3 ] || fail "$what: files after the next start: $(ls -A "$DIR")"
  [ "$(ls -A "$store" | wc -l)" = 3 ] || fail "$what: files after the next start: $(ls -A "$store")"
  links_intact || fail "$what: a link changed at the next start: $(ls -l "$DIR")"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$what: next start: exit status $(exit_status)"
  end_run
  runs=$((runs + 1))
done
echo "PASS: $runs signals (TERM, HUP, QUIT in turn at the menu, a field, 3 saves; $linkedruns with the files" \
  "behind links), terminal restored each time, every file whole ($news with the new bytes)," \
  "$cleared temporaries cleared by the next start"
