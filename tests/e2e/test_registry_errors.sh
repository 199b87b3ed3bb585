# A registry file that is missing or cannot be read ends the program at start-up: exit status 1,
# one line on standard error naming the file and the problem, the terminal as it was and no file
# touched. A named pipe is such a file too (not a missing one), and never a wait.
source "$(dirname "$0")/lib.sh"

# Every entry of the directory with its type, inode, mode, size and link text, and the bytes of
# the regular files: a file written, replaced or made shows.
tree_state() {
  (cd "$1" && find . -printf '%p %y %i %m %s %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
keep_copy() { tree_state "$1" >"$WORK/before$RUN"; }
no_node_cue() { write_registry "$1" && rm "$1/node.cue" && keep_copy "$1"; }
empty_node_cue() { write_registry "$1" && : >"$1/node.cue" && keep_copy "$1"; }
eleven_names() {
  write_registry "$1"
  {
    printf ' 11 \r\n'
    printf '%-12s\r\n' a.ctl b.ctl c.ctl d.ctl e.ctl f.ctl g.ctl h.ctl i.ctl j.ctl k.ctl
    printf '\x1a'
  } >"$1/tarno.cue"
  keep_copy "$1"
}
pipe_node_cue() { write_registry "$1" && rm "$1/node.cue" && mkfifo "$1/node.cue" && keep_copy "$1"; }
pipe_tarno_cue() { write_registry "$1" && rm "$1/tarno.cue" && mkfifo "$1/TARNO.CUE" && keep_copy "$1"; }
# Lists that name a registry file: saving that "control file" would write over the registry.
lists_itself() {
  write_registry "$1"
  printf ' 2 \r\ntarno.ctl\r\n Tarno.Cue\r\n\x1a' >"$1/tarno.cue"
  keep_copy "$1"
}
lists_node_cue() {
  write_registry "$1"
  printf ' 1 \r\nNODE.CUE    \r\n\x1a' >"$1/tarno.cue"
  keep_copy "$1"
}

# PREPARE FILE REASON: the directory made by PREPARE makes the program fail naming FILE and
# giving REASON.
cases=(no_node_cue node.cue "No such file or directory"
       empty_node_cue node.cue "Input past end of file"
       eleven_names tarno.cue "Count of names is above 10"
       pipe_node_cue node.cue "Not a regular file"
       pipe_tarno_cue TARNO.CUE "Not a regular file"
       lists_itself tarno.cue "Name 2 is a registry file, not a control file"
       lists_node_cue tarno.cue "Name 1 is a registry file, not a control file")
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  prepare=${cases[$i]} file=${cases[$((i + 1))]} reason=${cases[$((i + 2))]}
  start_with "$prepare" xterm-256color 25 C.UTF-8
  status=$(exit_status)
  [ "$status" = 1 ] || fail "$prepare: exit status $status, not 1"
  expect_terminal_restored
  err=$(stderr_text)
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "$prepare: not one line on stderr: $err"
  [[ $err == "lumeck: $file: "?* ]] || fail "$prepare: the message does not name $file: $err"
  [ "$err" = "lumeck: $file: $reason" ] || fail "$prepare: the message is not '$reason': $err"
  changes=$(diff "$WORK/before$RUN" <(tree_state "$DIR") 2>&1) || fail "$prepare: files changed: $changes"
done
echo "registry errors: ok"
