# Someone who can write the directory swaps tarno.ctl with a link of theirs to a file only root
# may read, as fast as the system lets them, while root opens and saves tarno.ctl again and
# again, with and without --backup. Nothing of that file may reach the editor or any file of the
# directory, and nothing outside the directory may be written.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "race of swaps: skipped (the attacker must be another user)"; exit 0; }
: "${SWAP_NAMES:?}" "${RACE_SAVES:?}"
SAVES=${LUMECK_RACE_SAVES:-200}
swapper=""
# A swapper must not outlive a failed run.
trap '[ -n "$swapper" ] && kill -TERM $swapper 2>/dev/null; cleanup' EXIT
AS_NOBODY="setpriv --reuid=65534 --regid=65534 --clear-groups"

chmod 711 "$WORK"
mkdir -m 700 "$WORK/secret"
printf 'NODE 666/666\r\nAKA 6:666/666\r\n' >"$WORK/secret/shadow"
chmod 600 "$WORK/secret/shadow"
secret_state() { stat -c '%i %s %Y %a %U' "$WORK/secret" "$WORK/secret/shadow"; ls -l "$WORK/secret"; }
secret_before=$(secret_state)

for mode in "" --backup; do
  spool="$WORK/spool${mode}"
  mkdir "$spool"
  write_registry "$spool"
  printf 'NODE 120/7\r\n\x1a' >"$spool/tarno.ctl"
  chown 65534:65534 "$spool"  # the attacker may write the directory, not the files
  $AS_NOBODY "$SWAP_NAMES" "$spool" tarno.ctl "$WORK/secret/shadow" >"$WORK/swaps" &
  swapper=$!
  (cd "$spool" && "$RACE_SAVES" "$WORK/secret/shadow" "$SAVES" $mode) >"$WORK/figures" ||
    fail "race_saves${mode:+ $mode} failed"
  kill -TERM $swapper
  wait $swapper
  swapper=""
  read -r _ rounds _ saved _ saveRefused _ readRefused _ leaks _ outside <"$WORK/figures"
  [ "$rounds" -ge "$SAVES" ] || fail "${mode:-plain}: only $rounds saves"
  echo "${mode:-plain}: $(cat "$WORK/figures"); $(cat "$WORK/swaps")"
  [ "$leaks" = 0 ] || fail "${mode:-plain}: $leaks of $rounds saves leaked the secret"
  [ "$outside" = 0 ] || fail "${mode:-plain}: $outside of $rounds saves wrote outside"
  [ "$saved" -gt 0 ] || fail "${mode:-plain}: no save got through"
  grep -q ' 0 swaps' "$WORK/swaps" && fail "${mode:-plain}: the swapper never swapped"
  # Whatever stands in the directory now holds none of the secret.
  ! grep -rqs '666/666' "$spool" || fail "${mode:-plain}: the secret is in $(grep -rls '666/666' "$spool")"
done
[ "$(secret_state)" = "$secret_before" ] ||
  fail "the secret file or its directory changed"

# The same race against the program itself, a shorter run through its menus: each open the swaps
# make fail shows its message, each save that cannot go ahead its box, left by its last item.
PROGRAM_SAVES=${LUMECK_RACE_PROGRAM_SAVES:-25}
# shows TEXT...: the first of the texts the pane shows, waiting until one is there.
shows() {
  local deadline=$((SECONDS + TIMEOUT)) text shown
  while [ $SECONDS -lt $deadline ]; do
    shown=$(screen)
    for text in "$@"; do
      [[ $shown == *"$text"* ]] && { echo "$text"; return; }
    done
    sleep 0.02
  done
  fail "waited ${TIMEOUT}s for any of: $*"
}
spool_for_program() {
  write_registry "$1"
  printf 'NODE 120/7\r\n\x1a' >"$1/tarno.ctl"
  chown 65534:65534 "$1"
}
start_with spool_for_program xterm-256color 25 C.UTF-8 --backup
wait_for "Quit Lumeck"
$AS_NOBODY "$SWAP_NAMES" "$DIR" tarno.ctl "$WORK/secret/shadow" >"$WORK/swaps" &
swapper=$!
saves=0 opened=0 refused=0
while [ $saves -lt "$PROGRAM_SAVES" ]; do
  choose "$EDIT_ITEM"
  wait_for "(A) -"
  keys Enter
  if [ "$(shows " Keyword           - Defined " "Press any key to continue")" != " Keyword           - Defined " ]; then
    refused=$((refused + 1))
    screen | grep -q '666' && fail "the secret is on the screen"
    keys x
    wait_for "Quit Lumeck"
    continue
  fi
  opened=$((opened + 1))
  choose "$SAVE_ITEM"
  saves=$((saves + 1))
  if [ "$(shows "Quit Lumeck" " Back to the keyword menu ")" != "Quit Lumeck" ]; then
    choose " Leave without saving "
    wait_for "Quit Lumeck"
  fi
  expect_bar " Edit an existing file "
  ! grep -rqs '666/666' "$DIR" || fail "program, save $saves: the secret is in $(grep -rls '666/666' "$DIR")"
  [ "$(secret_state)" = "$secret_before" ] || fail "program, save $saves: the secret file changed"
done
kill -TERM $swapper
wait $swapper
swapper=""
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "program: exit status $(exit_status)"
echo "program with --backup: saves $saves (opens $opened, opens refused $refused) leaks 0 written-outside 0; $(cat "$WORK/swaps")"
echo "race of swaps: ok"
