# Someone who can write the directory swaps tarno.ctl with a link of theirs to a file only root
# may read, as fast as the system lets them, while root opens and saves tarno.ctl again and
# again, with and without --backup. Nothing of that file may reach the editor or any file of the
# directory, and nothing outside the directory may be written.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "race of swaps: skipped (the attacker must be another user)"; exit 0; }
: "${SWAP_NAMES:?}" "${RACE_SAVES:?}"
SAVES=${LUMECK_RACE_SAVES:-200}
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
echo "race of swaps: ok"
