# Another user who can write the directory plants the names that saves of earlier versions drew
# their temporary files from: every save still works, draws its temporary from 64 random bits
# (never one of the planted names, never a name taken), and leaves the planted files alone.
# LUMECK_PLANTED_NAMES sets how many names of each file's old space are planted (1000000 is all
# of them; the default is a sample, to keep the test short).
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "planted temporaries: skipped (the planter must be another user)"; exit 0; }
command -v strace >/dev/null || { echo "FAIL: strace is not installed"; exit 1; }
NOBODY=65534
PLANTED=${LUMECK_PLANTED_NAMES:-2000}

chmod 711 "$WORK"
DIR="$WORK/shared"
mkdir "$DIR"
chown $NOBODY:$NOBODY "$DIR"
chmod 1777 "$DIR"
write_registry "$DIR"
printf 'NODE 1/1\r\n\x1a' >"$DIR/tarno.ctl"

# The old names were ".NAME.lumeck-N.tmp", N from 0 to 999999.
setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups perl -e '
  my ($dir, $count) = @ARGV;
  for my $base ("tarno.ctl", "tarno.ctl~", "tarno.cue", "tarno.cue~", "node.cue", "node.cue~") {
    for my $n (0 .. $count - 1) {
      open(my $f, ">", "$dir/.$base.lumeck-$n.tmp") or die "$n: $!";
      close $f;
    }
  }' "$DIR" "$PLANTED" || fail "the planting failed"
planted=$((6 * PLANTED))
count_planted() { find "$DIR" -maxdepth 1 -name '.*.lumeck-*.tmp' -user $NOBODY -empty | wc -l; }
[ "$(count_planted)" = "$planted" ] || fail "planted $(count_planted), not $planted"

# run WHAT ARG...: the program in the shared directory under strace; each temporary it creates
# goes to $WORK/created, each failed creation to $WORK/refused.
run() {
  local what=$1
  shift
  (cd "$DIR" && strace -f -qq -o "$WORK/trace" -e trace=openat "$LUMECK" "$@" </dev/null \
     >"$WORK/out" 2>"$WORK/err") || fail "$what: exit status $?: $(cat "$WORK/err")"
  grep -F 'O_CREAT|O_EXCL' "$WORK/trace" | grep -oE '"[^"]*"' | tr -d '"' >>"$WORK/created"
  grep -F 'O_CREAT|O_EXCL' "$WORK/trace" | grep -E '= -1 ' >>"$WORK/refused"
}
: >"$WORK/created"
: >"$WORK/refused"
for n in 2 3 4 5; do
  run "--set NODE=$n/$n" --edit tarno.ctl --set "NODE=$n/$n" --backup
  grep -q "^NODE $n/$n " "$DIR/tarno.ctl" || fail "--set NODE=$n/$n: not saved: $(cat "$DIR/tarno.ctl")"
done
run "--add-file and --set-node" --add-file notes.ctl --set-node 9/9 --backup
grep -q '^notes.ctl' "$DIR/tarno.cue" || fail "--add-file: not saved"
grep -q '^9/9 ' "$DIR/node.cue" || fail "--set-node: not saved"

[ -s "$WORK/refused" ] && fail "a temporary's name was taken: $(cat "$WORK/refused")"
[ "$(wc -l <"$WORK/created")" -ge 10 ] || fail "saves made $(wc -l <"$WORK/created") temporaries"
odd=$(grep -vxE '\.(tarno\.ctl|tarno\.cue|node\.cue)~?\.lumeck-[0-9a-f]{16}\.tmp' "$WORK/created")
[ -z "$odd" ] || fail "temporaries outside the random space: $odd"
[ "$(count_planted)" = "$planted" ] || fail "planted files went: $(count_planted) of $planted left"
left=$(cd "$DIR" && ls -A | grep -vE '\.lumeck-[0-9]+\.tmp$' | tr '\n' ' ')
[ "$left" = "node.cue node.cue~ tarno.ctl tarno.ctl~ tarno.cue tarno.cue~ " ] ||
  fail "the directory holds: $left"
echo "planted temporaries: ok ($planted planted names, $(wc -l <"$WORK/created") saves' temporaries)"
