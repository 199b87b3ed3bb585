# Every edit of the command line run twice, as cron or Ansible runs it, with --backup: the first
# run saves, the second finds the file so and leaves it (its bytes, its inode, its NAME~), and
# says which. Then two scripts that each make sure of an AKA at once, thirty times: the AKA is
# there once every time.
source "$(dirname "$0")/lib.sh"

base="$WORK/base"
mkdir "$base"
printf ' 2 \r\ntarno.ctl\r\nhub.ctl\r\n\x1a' >"$base/tarno.cue"
printf '250/1      \r\n\x1a' >"$base/node.cue"
printf 'NODE 250/1\r\nAKA 2:250/1\r\nPACKERS\r\n2:250/1 ARC A\r\n2:250/2 ZIP A\r\nENDPACKERS\r\n' \
  >"$base/tarno.ctl"

# state DIR FILE: the file's bytes (a digest), its inode, and its backup's bytes, or "none".
state() {
  local digest inode backup=none
  digest=$(md5sum <"$1/$2" | cut -c1-8)
  inode=$(stat -c %i "$1/$2")
  [ -e "$1/$2~" ] && backup=$(md5sum <"$1/$2~" | cut -c1-8)
  echo "$digest $inode $backup"
}

printf '%-48s | %-9s | %-22s | %-22s | %s\n' "edit (with --backup)" "file" "run 1: out, status" \
  "run 2: out, status" "bytes inode NAME~ after run 1 = after run 2"
# FILE|WORD|WORD...: the file the edit changes, and the words of the command line.
cases=(
  'tarno.ctl|--edit|tarno.ctl|--set|MAILPATH=C:\MAIL'
  'tarno.ctl|--edit|tarno.ctl|--set|NODE=250/7'
  'tarno.ctl|--edit|tarno.ctl|--set|POINTNET=100'
  'tarno.ctl|--edit|tarno.ctl|--add|AKA=2:250/99'
  'tarno.ctl|--edit|tarno.ctl|--add|PACKERS=250/3 LHA A'
  'tarno.ctl|--edit|tarno.ctl|--delete|AKA=2:250/1'
  'tarno.ctl|--edit|tarno.ctl|--delete|PACKERS=2:250/1 ARC A'
  'tarno.cue|--add-file|notes.ctl'
  'tarno.cue|--delete-file|hub.ctl'
  'node.cue|--set-node|250/9'
)
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file words <<<"$entry"
  IFS='|' read -r -a words <<<"$words"
  dir="$WORK/case$((++n))"
  cp -a "$base" "$dir"
  out1=$(cd "$dir" && "$LUMECK" --backup "${words[@]}" 2>&1)
  rc1=$?
  after1=$(state "$dir" "$file")
  sleep 0.01
  out2=$(cd "$dir" && "$LUMECK" --backup "${words[@]}" 2>&1)
  rc2=$?
  after2=$(state "$dir" "$file")
  printf '%-48s | %-9s | %-22s | %-22s | %s\n' "${words[*]}" "$file" "$out1, $rc1" "$out2, $rc2" \
    "$([ "$after1" = "$after2" ] && echo "same ($after2)" || echo "DIFFER ($after1 / $after2)")"
  [ "$out1 $rc1" = "saved $file 0" ] || fail "${words[*]}: first run: $out1 ($rc1)"
  [ "$out2 $rc2" = "unchanged $file 0" ] || fail "${words[*]}: second run: $out2 ($rc2)"
  [ "$after1" = "$after2" ] || fail "${words[*]}: the second run changed $file: $after1 / $after2"
  cmp -s "$dir/$file~" "$base/$file" || fail "${words[*]}: $file~ is not the file before the first run"
done

# Two scripts at once, each making sure of the same AKA: the lock puts one after the other, and
# the second finds it there.
duplicates=0
for trial in $(seq 30); do
  dir="$WORK/race$trial"
  cp -a "$base" "$dir"
  (cd "$dir" && "$LUMECK" --edit tarno.ctl --add AKA=2:250/99 >"$dir/a.out" 2>&1) &
  (cd "$dir" && "$LUMECK" --edit tarno.ctl --add AKA=2:250/99 >"$dir/b.out" 2>&1) &
  wait
  count=$(grep -c '^AKA 2:250/99 ' "$dir/tarno.ctl")
  [ "$count" = 1 ] || duplicates=$((duplicates + 1))
  [ "$(sort "$dir/a.out" "$dir/b.out" | paste -sd ' ')" = "saved tarno.ctl unchanged tarno.ctl" ] ||
    fail "trial $trial: $(cat "$dir/a.out" "$dir/b.out")"
done
echo "two scripts adding one AKA at once, 30 trials: $duplicates with a duplicate"
[ "$duplicates" = 0 ] || fail "$duplicates of 30 trials duplicated the AKA"
echo "command line repeats: ok"
