# Out of file descriptors (a low ulimit -n), every run that fails says so ("Too many open
# files"), at once: never a name taken for swapped and looked up again until it gives up.
source "$(dirname "$0")/lib.sh"

DIR="$WORK/dir"
mkdir "$DIR"
write_registry "$DIR"
printf 'NODE 1/1\r\n\x1a' >"$DIR/tarno.ctl"
runs=("--check" "--print tarno.ctl" "--list" "--edit tarno.ctl --get NODE"
      "--edit tarno.ctl --set NODE=3/3" "--set-node 4/4" "--add-file q.ctl --set-node 5/5")
failed=0
for run in "${runs[@]}"; do
  # Too few for the loader is no run of the program; descriptors the test inherits count too.
  for limit in $(seq 4 16); do
    err=$(cd "$DIR" && bash -c "ulimit -n $limit; exec \"\$0\" $run" "$LUMECK" </dev/null 2>&1 >/dev/null)
    rc=$?
    [ "$rc" = 0 ] && continue
    [[ $err == *"error while loading shared libraries"* ]] && continue
    failed=$((failed + 1))
    [[ $err == *": Too many open files" ]] || fail "$run with $limit descriptors: exit $rc: $err"
    [ "$(wc -l <<<"$err")" = 1 ] || fail "$run with $limit descriptors: $err"
  done
done
[ "$failed" -gt 0 ] || fail "no run ran out of descriptors"
echo "out of descriptors: ok ($failed runs stopped, each saying so)"
