# A save makes its new bytes durable before they take the file's name: the descriptor the bytes
# were written through is synced after its last write and before the rename (or link) that puts
# it in place, whatever the temporary is called. A crash between the two would otherwise leave
# the name on a file whose blocks never reached the disk. Each file a save writes is checked:
# a control file, tarno.cue and node.cue, by the command line and by the full screen.
source "$(dirname "$0")/faults_lib.sh"
need_strace

# traced LOG COMMAND...: COMMAND under strace, its descriptors named (-y), the calls a save
# makes to write, sync and rename.
traced() {
  local log=$1
  shift
  strace -f -qq -y -o "$log" \
    -e trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,sync_file_range,rename,renameat,renameat2,link,linkat \
    "$@"
}

# synced_before_named LOG NAME: in the trace, the call that gave NAME its new file came after a
# sync of the descriptor last written before it. Prints what it found; false when it did not.
synced_before_named() {
  NAME=$2 perl -ne '
    BEGIN { $name = quotemeta $ENV{NAME}; }
    s/^\d+ +//;
    push @calls, $_;
    END {
      for ($i = $#calls; $i >= 0; $i--) {
        last if $calls[$i] =~ /^(rename|renameat2?|link|linkat)\(.*, "$name"(, [A-Z_|0-9]+)?\)\s+= 0$/;
      }
      if ($i < 0) { print "no rename or link to $ENV{NAME}\n"; exit 1; }
      $named = $i;
      for ($i = $named - 1; $i >= 0; $i--) {
        if ($calls[$i] =~ /^(write|pwrite64|writev|pwritev2?)\((\d+)</ && $2 > 2) { $fd = $2; last; }
      }
      if (!defined $fd) { print "no write before the rename\n"; exit 1; }
      $written = $i;
      for ($i = $written + 1; $i < $named; $i++) {
        if ($calls[$i] =~ /^(fsync|fdatasync)\($fd</ && $calls[$i] =~ /\)\s+= 0$/) {
          print "written through descriptor $fd, synced, then named\n";
          exit 0;
        }
      }
      print "descriptor $fd written, then named $ENV{NAME} without a sync between:\n";
      print @calls[$written .. $named];
      exit 1;
    }' "$1"
}

# expect_synced LOG NAME WHAT
expect_synced() {
  local found
  found=$(synced_before_named "$1" "$2") || fail "$3: $found"
}

dir="$WORK/files"
mkdir "$dir"
write_registry "$dir"
printf 'NODE 120/7\r\n\x1a' >"$dir/tarno.ctl"

# The command line: a control file, tarno.cue, node.cue.
(cd "$dir" && traced "$WORK/edit.trace" "$LUMECK" --edit tarno.ctl --set POINTNET=1 </dev/null >/dev/null) ||
  fail "--edit: exit status $?"
grep -q '^POINTNET 1' "$dir/tarno.ctl" || fail "--edit did not save"
expect_synced "$WORK/edit.trace" tarno.ctl "--edit tarno.ctl"
(cd "$dir" && traced "$WORK/add.trace" "$LUMECK" --add-file notes.ctl </dev/null >/dev/null) ||
  fail "--add-file: exit status $?"
expect_synced "$WORK/add.trace" tarno.cue "--add-file"
(cd "$dir" && traced "$WORK/node.trace" "$LUMECK" --set-node 9/8 </dev/null >/dev/null) ||
  fail "--set-node: exit status $?"
expect_synced "$WORK/node.trace" node.cue "--set-node"

# The full screen: the keyword menu's save.
run_in "$dir" strace -f -qq -y -o "$WORK/screen.trace" \
  -e trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,rename,renameat,renameat2,link,linkat
wait_for "Quit Lumeck"
choose "$EDIT_ITEM"
wait_for "(A) -"
keys Enter
choose " Pointnet "
choose " Edit "
keys -l 2
keys Enter
choose " Ok "
choose "$SAVE_ITEM"
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "the session: exit status $(exit_status)"
grep -q '^POINTNET 2' "$dir/tarno.ctl" || fail "the session did not save"
expect_synced "$WORK/screen.trace" tarno.ctl "the keyword menu's save"
echo "save order: ok (each save synced its new bytes before they took the name)"
