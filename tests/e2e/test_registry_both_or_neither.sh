# A run that saves both registry files (--add-file or --delete-file with --set-node) checks both
# saves in full before it writes either: a read-only node.cue, or a node.cue~ that another user
# of the directory planted in the backup's way, writes nothing. A write that fails once the
# first file went through says which file holds the change.
source "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || { echo "FAIL: strace is not installed"; exit 1; }
NOBODY=65534
chmod 711 "$WORK"

state() { (cd "$1" && find . -printf '%p %y %i %m %u\n' | sort && find . -type f -exec md5sum {} + | sort); }
fresh() {
  DIR="$WORK/dir$1"
  mkdir "$DIR"
  write_registry "$DIR"
}
# run DIR ARG...: sets rc and err.
run() {
  local dir=$1
  shift
  (cd "$dir" && "$@" </dev/null >"$WORK/out" 2>"$WORK/err")
  rc=$?
  err=$(cat "$WORK/err")
}

# --- what stops the second save stops the first ---
readonly_node() { chmod 444 "$DIR/node.cue"; }
planted_directory() { mkdir "$DIR/node.cue~" && chown $NOBODY:$NOBODY "$DIR/node.cue~"; }
planted_readonly() { printf 'x' >"$DIR/node.cue~" && chown $NOBODY:$NOBODY "$DIR/node.cue~" && chmod 444 "$DIR/node.cue~"; }
cases=(readonly_node "" "node.cue: Permission denied"
       planted_directory --backup "node.cue~: Is a directory"
       planted_readonly --backup "node.cue~: Permission denied")
n=0
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  arrange=${cases[$i]} backup=${cases[$((i + 1))]} reason=${cases[$((i + 2))]}
  if [[ $arrange == planted_* ]] && [ "$(id -u)" != 0 ]; then continue; fi
  fresh $((n += 1))
  chown $NOBODY:$NOBODY "$DIR" 2>/dev/null && chmod 1777 "$DIR"
  $arrange
  before=$(state "$DIR")
  for edit in "--add-file x.ctl" "--add-file y.ctl --delete-file tarno.ctl"; do
    # shellcheck disable=SC2086
    run "$DIR" "$LUMECK" $edit --set-node 1/1 $backup
    [ "$rc" = 1 ] || fail "$arrange, $edit: exit status $rc, not 1 ($err)"
    [ "$err" = "lumeck: $reason" ] || fail "$arrange, $edit: $err"
    [ "$(state "$DIR")" = "$before" ] || fail "$arrange, $edit: something was written"
  done
done

# --- the second write fails after the first went through: the message names the saved file ---
fresh $((n += 1))
before=$(md5sum <"$DIR/node.cue")
run "$DIR" strace -f -qq -o /dev/null -e inject=renameat:error=EIO:when=2 "$LUMECK" \
  --add-file x.ctl --set-node 1/1
[ "$rc" = 1 ] || fail "a failed second write: exit status $rc, not 1 ($err)"
[ "$err" = "lumeck: node.cue: Input/output error
lumeck: tarno.cue was saved all the same; node.cue is as it was" ] || fail "a failed second write: $err"
grep -q '^x\.ctl' "$DIR/tarno.cue" || fail "tarno.cue was not saved"
[ "$(md5sum <"$DIR/node.cue")" = "$before" ] || fail "node.cue changed"
[ "$(ls -A "$DIR" | tr '\n' ' ')" = "node.cue tarno.cue " ] || fail "left: $(ls -A "$DIR")"
echo "both registry files or neither: ok"
