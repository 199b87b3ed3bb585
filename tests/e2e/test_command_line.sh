# The options that need no terminal: --help and --version with output to a pipe, usage errors,
# -C from another directory, --check's exit statuses and --print's bytes. None of them writes a
# file, and none needs a terminal (standard input is /dev/null throughout).
source "$(dirname "$0")/lib.sh"

# run DIR ARG...: the program in DIR, standard output through a pipe; sets rc, out and err.
run() {
  local dir=$1
  shift
  (cd "$dir" && "$LUMECK" "$@" </dev/null 2>"$WORK/err" | cat >"$WORK/out"; exit "${PIPESTATUS[0]}")
  rc=$?
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
}

expect() {  # WHAT RC OUT ERR
  [ "$rc" = "$2" ] || fail "$1: exit status $rc, not $2 (stderr: $err)"
  [ "$out" = "$3" ] || fail "$1: standard output:
$out
--- expected ---
$3"
  [ "$err" = "$4" ] || fail "$1: standard error: '$err', not '$4'"
}

empty="$WORK/empty"
mkdir "$empty"

# --help and --version in an empty directory: the text, exit 0, the directory still empty.
for word in -h --help; do
  run "$empty" "$word"
  [ "$rc" = 0 ] || fail "$word: exit status $rc"
  [[ $out == "Usage: lumeck [OPTION]... [/M]"* ]] || fail "$word: $out"
  for text in --check --print --backup --mouse --directory=DIR NO_COLOR "Exit status" "man lumeck"; do
    [[ $out == *"$text"* ]] || fail "$word: the help does not mention $text"
  done
  [ -z "$err" ] || fail "$word: standard error: $err"
done
for word in -V --version "--version --check" "--check --print x --help"; do
  # shellcheck disable=SC2086
  run "$empty" $word
  if [[ $word == *help* ]]; then [[ $out == Usage:* ]] || fail "$word: $out"
  else expect "$word" 0 "lumeck 1.0" ""; fi
done

# Usage errors: one line on standard error, exit 2, nothing started.
usage=("--chek" "unknown option --chek"
       "--check --check" "option --check given twice"
       "--mouse --mouse" "option --mouse given twice"
       "--check --print tarno.ctl" "--check and --print cannot go together"
       "-C" "option -C needs a directory"
       "--print" "option --print needs a file name"
       "--backup=yes" "option --backup takes no argument"
       # One dash and no option: a slip of the hand, not a first run in this directory.
       "-help" "unknown option -help"
       "-v" "unknown option -v"
       "-x" "unknown option -x"
       "-" "unknown option -"
       "-M" "unknown option -M; /M selects monochrome"
       "-m /M" "unknown option -m; /M selects monochrome")
for ((i = 0; i < ${#usage[@]}; i += 2)); do
  # shellcheck disable=SC2086
  run "$empty" ${usage[$i]}
  expect "${usage[$i]}" 2 "" "lumeck: ${usage[$((i + 1))]}; see lumeck --help"
done
[ -z "$(ls -A "$empty")" ] || fail "files appeared in the empty directory: $(ls -A "$empty")"

# --check needs TARNO.CUE: without it, it says so and creates nothing.
run "$empty" --check
expect "--check in an empty directory" 2 "" "lumeck: no TARNO.CUE here: a first run creates it"
run "$empty" --print tarno.ctl
expect "--print in an empty directory" 2 "" "lumeck: no TARNO.CUE here: a first run creates it"
[ -z "$(ls -A "$empty")" ] || fail "files appeared in the empty directory: $(ls -A "$empty")"

# -C: a directory that is not there, or not a directory, is told before other faults; --help
# and --version win over it.
run "$empty" -C "$WORK/nowhere" --chek
expect "-C nowhere" 2 "" "lumeck: $WORK/nowhere: No such file or directory"
touch "$WORK/plain"
run "$empty" --directory="$WORK/plain" --chek
expect "--directory=plain" 2 "" "lumeck: $WORK/plain: Not a directory"
run "$empty" -C "$WORK/nowhere" --help
[ "$rc" = 0 ] && [[ $out == Usage:* ]] && [ -z "$err" ] || fail "-C nowhere --help: $rc $err"
run "$empty" -C "$WORK/plain" -V
expect "-C plain -V" 0 "lumeck 1.0" ""

# --check from another directory through -C, on a control file with losses.
data="$WORK/data"
mkdir "$data"
printf ' 2 \r\ntarno.ctl\r\nnew.ctl\r\n\x1a' >"$data/TARNO.CUE"
printf '123/45     \r\n\x1a' >"$data/node.cue"
printf '; hubs\r\nNODE 1/1\r\nMAILPATH a\r\nmailpath b\r\nPACKERS\r\n\r\n1/2 ARC A\r\nENDPACKERS\r\n\x1aold\r\n' \
  >"$data/tarno.ctl"
cp -a "$data" "$WORK/data.before"
run "$empty" -C ../data --check
expect "-C ../data --check" 1 "tarno.ctl:1: not kept: a line of no keyword Lumeck edits
tarno.ctl:3: not kept: replaced by the MAILPATH line at line 4
tarno.ctl:9: not kept: the text after the end-of-file byte 26
new.ctl: not on disk yet; a save creates it" ""
# A file Lumeck wrote loses nothing: exit 0.
run "$data" --print tarno.ctl
[ "$rc" = 0 ] || fail "--print: exit status $rc ($err)"
cp "$WORK/out" "$WORK/printed"
(cd "$data" && "$LUMECK" --print TARNO.CTL </dev/null >"$WORK/printed.any-case")
cmp -s "$WORK/printed" "$WORK/printed.any-case" || fail "--print TARNO.CTL differs from --print tarno.ctl"
printf ' 1 \r\nclean.ctl\r\n\x1a' >"$WORK/clean.cue"
mkdir "$WORK/clean" && cp "$WORK/printed" "$WORK/clean/clean.ctl" && cp "$WORK/clean.cue" "$WORK/clean/tarno.cue"
cp "$data/node.cue" "$WORK/clean/"
run "$WORK/clean" --check
expect "--check on what --print wrote" 0 "" ""
run "$data" --print other.ctl
expect "--print other.ctl" 2 "" "lumeck: other.ctl: not in TARNO.CUE"
diff -r "$data" "$WORK/data.before" >/dev/null || fail "--check or --print changed the directory"

# A registry file that cannot be read: start-up's message, exit 2.
rm "$data/node.cue"
run "$data" --check
expect "--check without node.cue" 2 "" "lumeck: node.cue: No such file or directory"

# --print into a full disk is a failure, not a quiet success.
if [ -w /dev/full ]; then
  (cd "$WORK/clean" && "$LUMECK" --print clean.ctl </dev/null >/dev/full 2>"$WORK/err")
  rc=$?
  [ "$rc" = 2 ] || fail "--print to /dev/full: exit status $rc"
  grep -q '^lumeck: standard output: ' "$WORK/err" || fail "--print to /dev/full: $(cat "$WORK/err")"
fi
echo "command line: ok"
