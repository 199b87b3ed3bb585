# Lumeck run by root in a directory another user can write: what that user plants there (links
# of theirs, dangling links where a first run creates its files, their own leftovers, control
# bytes in names) cannot make the program create, read, replace or delete anything for them,
# nor write raw control bytes to the terminal. Links of the operator's own still work.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "shared directory: skipped (the planter must be another user)"; exit 0; }
NOBODY=65534
OUTSIDE="$WORK/outside"
mkdir -p "$OUTSIDE"
printf 'NODE 666/666\r\n\x1a' >"$OUTSIDE/secret"
chmod 600 "$OUTSIDE/secret"

tree_state() {
  (cd "$1" && find . -printf '%p %y %i %m %s %u %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
# plant LINK TEXT: a link made by the other user.
plant() { ln -s "$2" "$1" && chown -h $NOBODY:$NOBODY "$1"; }
shared() { chown $NOBODY:$NOBODY "$1"; chmod 1777 "$1"; }

# --- a first run over dangling links: a stop naming the link, nothing created ---
planted_both() { shared "$1"; plant "$1/tarno.cue" "$OUTSIDE/nologin"; plant "$1/node.cue" "$OUTSIDE/node"; }
dangling_both() { shared "$1"; ln -s "$OUTSIDE/nologin" "$1/tarno.cue"; ln -s "$OUTSIDE/node" "$1/node.cue"; }
dangling_node() { shared "$1"; ln -s "$OUTSIDE/node" "$1/node.cue"; }
cases=(planted_both node.cue "a link that belongs to another user"
       dangling_both tarno.cue "a link that leads nowhere"
       dangling_node node.cue "a link that leads nowhere")
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  prepare=${cases[$i]} file=${cases[$((i + 1))]} reason=${cases[$((i + 2))]}
  start_with "$prepare" xterm-256color 25 C.UTF-8
  before=$(tree_state "$DIR")
  [ "$(exit_status)" = 1 ] || fail "$prepare: exit status $(exit_status), not 1"
  expect_terminal_restored
  [ "$(stderr_text)" = "lumeck: $file: $reason" ] || fail "$prepare: $(stderr_text)"
  [ "$(tree_state "$DIR")" = "$before" ] || fail "$prepare: the directory changed"
  [ "$(ls "$OUTSIDE")" = secret ] || fail "$prepare: created $(ls "$OUTSIDE")"
  for mode in --check "--print tarno.ctl"; do
    err=$(cd "$DIR" && "$LUMECK" $mode 2>&1 >/dev/null) && fail "$prepare $mode: succeeded"
    [ "$err" = "lumeck: $file: $reason" ] || fail "$prepare $mode: $err"
  done
done

# --- another user's link as a registry file: the stop names it; the operator's own is followed ---
foreign_node() {
  write_registry "$1"
  mv "$1/node.cue" "$OUTSIDE/node.cue"
  plant "$1/node.cue" "$OUTSIDE/node.cue"
}
start_with foreign_node xterm-256color 25 C.UTF-8
[ "$(exit_status)" = 1 ] || fail "foreign node.cue: exit status $(exit_status)"
[ "$(stderr_text)" = "lumeck: node.cue: a link that belongs to another user" ] ||
  fail "foreign node.cue: $(stderr_text)"
chown -h root:root "$DIR/node.cue"
(cd "$DIR" && "$LUMECK" --check >/dev/null) || fail "the operator's own link to node.cue is refused"

# --- control files: another user's link refused (also in the middle of a chain), targets
# untouched; the operator's own link followed; the sweep leaves the other user's leftovers ---
control_files() {
  write_registry "$1"
  printf ' 3 \r\nplanted.ctl\r\nchain.ctl\r\nmine.ctl\r\n\x1a' >"$1/tarno.cue"
  shared "$1"
  plant "$1/planted.ctl" "$OUTSIDE/secret"
  plant "$1/middle" "$OUTSIDE/secret"
  ln -s middle "$1/chain.ctl"
  mkdir "$1/bbs"
  printf 'NODE 7/8\r\n\x1a' >"$1/bbs/mine.ctl"
  ln -s bbs/mine.ctl "$1/mine.ctl"
  printf 'theirs' >"$1/.draft.lumeck-2024.tmp"
  chown $NOBODY:$NOBODY "$1/.draft.lumeck-2024.tmp"
  printf 'mine' >"$1/.tarno.ctl.lumeck-7.tmp"
  printf 'mine' >"$1/bbs/.mine.ctl.lumeck-8.tmp"
  # The names of today's saves as well as of earlier versions'.
  printf 'theirs' >"$1/.draft.lumeck-00000000000007e8.tmp"
  chown $NOBODY:$NOBODY "$1/.draft.lumeck-00000000000007e8.tmp"
  printf 'mine' >"$1/.tarno.ctl.lumeck-0123456789abcdef.tmp"
  printf 'mine' >"$1/bbs/.mine.ctl.lumeck-fedcba9876543210.tmp"
}
start_with control_files xterm-256color 25 C.UTF-8
wait_for "Quit Lumeck"
[ -e "$DIR/.draft.lumeck-2024.tmp" ] || fail "the sweep removed another user's file"
[ -e "$DIR/.tarno.ctl.lumeck-7.tmp" ] && fail "the sweep left the operator's own leftover"
[ -e "$DIR/bbs/.mine.ctl.lumeck-8.tmp" ] && fail "the sweep left the leftover beside a link's target"
[ -e "$DIR/.draft.lumeck-00000000000007e8.tmp" ] || fail "the sweep removed another user's file"
[ -e "$DIR/.tarno.ctl.lumeck-0123456789abcdef.tmp" ] && fail "the sweep left the operator's own leftover"
[ -e "$DIR/bbs/.mine.ctl.lumeck-fedcba9876543210.tmp" ] &&
  fail "the sweep left the leftover beside a link's target"
for letter in A B; do
  choose "$EDIT_ITEM"
  wait_for "(C) -"
  choose " ($letter) - "
  wait_for "Press any key to continue"
  screen | grep -qF "a link that belongs to another user" || fail "$letter: not refused"
  screen | grep -qF "666" && fail "$letter: the secret is on the screen"
  keys x
  wait_for "Quit Lumeck"
done
choose "$EDIT_ITEM"
wait_for "(C) -"
choose " (C) - "
wait_for " Keyword           - Defined "
choose "$SAVE_ITEM"
wait_for "Quit Lumeck"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
[ "$(readlink "$DIR/mine.ctl")" = bbs/mine.ctl ] || fail "the operator's link is not a link any more"
[ "$(head -c 9 "$DIR/bbs/mine.ctl")" = "NODE 7/8 " ] || fail "the save did not reach the link's target"
[ "$(cat "$OUTSIDE/secret")" = "$(printf 'NODE 666/666\r\n\x1a')" ] || fail "the secret changed"

# --- control bytes in names and words: escaped, never raw ---
c1_names() {
  write_registry "$1"
  printf ' 1 \r\nx\x9b2J\xc2\x9b.ctl\r\n\x1a' >"$1/tarno.cue"
  printf '; x\r\n' >"$1/$(printf 'x\x9b2J\xc2\x9b.ctl')"
}
mkdir "$WORK/c1" && c1_names "$WORK/c1"
out=$(cd "$WORK/c1" && "$LUMECK" --check)
[ "$out" = 'x\x9b2J\xc2\x9b.ctl:1: not kept: a line of no keyword Lumeck edits' ] || fail "--check: $(printf '%s' "$out" | od -c)"
err=$(cd "$WORK/c1" && "$LUMECK" --print "$(printf 'y\x1b[2J')" 2>&1)
[ "$err" = 'lumeck: y\x1b[2J: not in TARNO.CUE' ] || fail "--print: $(printf '%s' "$err" | od -c)"
err=$("$LUMECK" "$(printf -- '--\x07x')" 2>&1)
[ "$err" = 'lumeck: unknown option --\x07x; see lumeck --help' ] || fail "option: $(printf '%s' "$err" | od -c)"
err=$("$LUMECK" -C "$(printf 'no\x1b]0;t\x07')" --check 2>&1)
[ "$err" = 'lumeck: no\x1b]0;t\x07: No such file or directory' ] || fail "-C: $(printf '%s' "$err" | od -c)"
# --print's output is the file's bytes as a save writes them, whatever they are.
printf 'MAILPATH c:\\\x9b\r\n' >"$WORK/c1/$(printf 'x\x9b2J\xc2\x9b.ctl')"
(cd "$WORK/c1" && "$LUMECK" --print "$(printf 'x\x9b2J\xc2\x9b.ctl')") | grep -q "$(printf 'MAILPATH C:\\\\\x9b')" ||
  fail "--print changed the bytes"
# --list and --get: the exact bytes for a script, escaped on a terminal (script(1) gives one).
[ "$(cd "$WORK/c1" && "$LUMECK" --list)" = "$(printf 'x\x9b2J\xc2\x9b.ctl')" ] ||
  fail "--list into a pipe changed the name"
shown=$(cd "$WORK/c1" && LC_ALL=C.UTF-8 script -qec "'$LUMECK' --list; \
  '$LUMECK' --edit '$(printf 'x\x9b2J\xc2\x9b.ctl')' --get MAILPATH" /dev/null | tr -d '\r')
[ "$shown" = "$(printf '%s\n%s' 'x\x9b2J\xc2\x9b.ctl' 'C:\\x9b')" ] ||
  fail "--list and --get on a terminal: $(printf '%s' "$shown" | od -c)"
# --values and --get-node alike.
printf '1\x1b[2/5     \r\n\x1a' >"$WORK/c1/node.cue"
piped=$(cd "$WORK/c1" && "$LUMECK" --edit "$(printf 'x\x9b2J\xc2\x9b.ctl')" --values && "$LUMECK" --get-node)
[ "$piped" = "$(printf 'NODE=1\x1b[2/5\nMAILPATH=C:\\\x9b\n1\x1b[2/5')" ] ||
  fail "--values and --get-node into a pipe: $(printf '%s' "$piped" | od -c)"
shown=$(cd "$WORK/c1" && LC_ALL=C.UTF-8 script -qec "'$LUMECK' --edit '$(printf 'x\x9b2J\xc2\x9b.ctl')' \
  --values; '$LUMECK' --get-node" /dev/null | tr -d '\r')
[ "$shown" = "$(printf '%s\n%s\n%s' 'NODE=1\x1b[2/5' 'MAILPATH=C:\\x9b' '1\x1b[2/5')" ] ||
  fail "--values and --get-node on a terminal: $(printf '%s' "$shown" | od -c)"
# --print and --dry-run as well: a sequence that would retitle the terminal reaches a pipe as it
# stands, and a terminal escaped, a line for each line of the file, its end byte too.
mkdir "$WORK/c2" && write_registry "$WORK/c2"
printf 'MAILPATH C:\\\x1b]2;owned\x07\r\n' >"$WORK/c2/tarno.ctl"
for run in "--print tarno.ctl" "--edit tarno.ctl --set POINTNET=7 --dry-run"; do
  # shellcheck disable=SC2086
  piped=$(cd "$WORK/c2" && "$LUMECK" $run)
  [[ $piped == *$'MAILPATH C:\\\x1b]2;OWNED\x07 '*$'\r\n\x1a' ]] ||
    fail "$run into a pipe changed the bytes: $(printf '%s' "$piped" | od -c | tail -8)"
  shown=$(cd "$WORK/c2" && LC_ALL=C.UTF-8 script -qec "'$LUMECK' $run" /dev/null)
  [[ $shown != *[$'\x01'-$'\x09\x0b\x0c\x0e'-$'\x1f\x7f']* ]] ||
    fail "$run on a terminal: raw control bytes: $(printf '%s' "$shown" | od -c | head)"
  [[ $shown == *'MAILPATH C:\\x1b]2;OWNED\x07 '*$'\r\n\\x1a\r' ]] ||
    fail "$run on a terminal: $(printf '%s' "$shown" | od -c | tail -8)"
done
echo "shared directory: ok"
