# A registry file that is missing or cannot be read ends the program at start-up: exit status 1,
# one line on standard error naming the file, the terminal as it was and no file touched.
source "$(dirname "$0")/lib.sh"

keep_copy() { cp -a "$1" "$WORK/before$RUN"; }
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

# PREPARE FILE: the directory made by PREPARE makes the program fail naming FILE.
cases=(no_node_cue node.cue
       empty_node_cue node.cue
       eleven_names tarno.cue)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  prepare=${cases[$i]} file=${cases[$((i + 1))]}
  start_with "$prepare" xterm-256color 25 C.UTF-8
  status=$(exit_status)
  [ "$status" = 1 ] || fail "$prepare: exit status $status, not 1"
  expect_terminal_restored
  err=$(stderr_text)
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "$prepare: not one line on stderr: $err"
  [[ $err == "lumeck: $file: "?* ]] || fail "$prepare: the message does not name $file: $err"
  changes=$(diff -r "$WORK/before$RUN" "$DIR" 2>&1) || fail "$prepare: files changed: $changes"
done
echo "registry errors: ok"
