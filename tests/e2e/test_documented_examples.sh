# The examples of the documents work as typed: the README's worked example, run twice, changes
# the files once and says so; the man page's cron line is silent on a healthy directory; every
# example with a backslash keeps it inside single quotes, where the shell leaves it alone.
source "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$WORK/bin"
ln -s "$LUMECK" "$WORK/bin/lumeck"
export PATH="$WORK/bin:$PATH"

# --- the README's worked example, twice ---
script=$(sed -n '/^A worked example:/,/^```$/p' "$ROOT/README.md" | sed -n '/^```sh$/,/^```$/p' |
         sed '1d;$d')
[[ $script == *"cd /srv/tarno"* ]] || fail "the README's worked example is not where it was"
node="$WORK/node"
mkdir "$node"
write_registry "$node"
original=$(printf 'NODE 123/45\r\nAKA 2:250/1\r\nPACKERS\r\n2:250/1 ARC A\r\nENDPACKERS\r\n')
printf '%s' "$original" >"$node/tarno.ctl"
printf '%s\n' "${script//\/srv\/tarno/$node}" >"$WORK/example.sh"
run_example() {  # N: runs it, keeps its output as $WORK/out.N and the files as $WORK/files.N
  (sh "$WORK/example.sh" >"$WORK/out.$1" 2>"$WORK/err.$1") || fail "run $1: exit status $?: $(cat "$WORK/err.$1")"
  [ -s "$WORK/err.$1" ] && fail "run $1: standard error: $(cat "$WORK/err.$1")"
  mkdir "$WORK/files.$1" && cp -p "$node"/* "$WORK/files.$1/"
  stat -c '%i %Y' "$node/tarno.ctl" >"$WORK/inode.$1"
}
run_example 1
grep -qx 'saved tarno.ctl' "$WORK/out.1" || fail "first run: $(cat "$WORK/out.1")"
grep -q '^> MAILPATH C:\\MAIL ' "$WORK/out.1" || fail "first run: no MAILPATH in the diff: $(cat "$WORK/out.1")"
[ "$(tail -n 2 "$WORK/out.1")" = "$(printf '2:250/1\n2:250/99')" ] || fail "first run's AKA lines: $(cat "$WORK/out.1")"
[ "$(cat "$node/tarno.ctl~")" = "$original" ] || fail "first run: the backup is not the original"
sleep 1.1  # a rewrite would show in the time stamp
run_example 2
[ "$(cat "$WORK/out.2")" = "$(printf 'unchanged tarno.ctl\n2:250/1\n2:250/99')" ] ||
  fail "second run: $(cat "$WORK/out.2")"
diff -r "$WORK/files.1" "$WORK/files.2" >/dev/null || fail "the second run changed the files"
cmp -s "$WORK/inode.1" "$WORK/inode.2" || fail "the second run rewrote tarno.ctl"
[ "$(cat "$node/tarno.ctl~")" = "$original" ] || fail "second run: the backup is not the original"
echo "PASS: the README's worked example, twice: saved, then unchanged, the backup kept"

# --- the man page's cron line ---
cron=$(MANWIDTH=200 man -l "$ROOT/docs/lumeck.1" 2>/dev/null | sed -n 's/^ *0 6 \* \* \*  //p')
[[ $cron == *"cd /srv/tarno"* ]] || fail "the man page's cron line is not where it was: $cron"
healthy="$WORK/healthy"
mkdir "$healthy"
printf ' 2 \r\ntarno.ctl\r\nnew.ctl\r\n\x1a' >"$healthy/tarno.cue"
printf '123/45     \r\n\x1a' >"$healthy/node.cue"
"$LUMECK" -C "$node" --print tarno.ctl >"$healthy/tarno.ctl"
out=$(sh -c "${cron//\/srv\/tarno/$healthy}" 2>&1)
[ -z "$out" ] || fail "the cron line on a healthy directory: $out"
{ printf '; a note\r\n'; cat "$healthy/tarno.ctl"; } >"$WORK/lossy" && mv "$WORK/lossy" "$healthy/tarno.ctl"
out=$(sh -c "${cron//\/srv\/tarno/$healthy}" 2>&1)
[ "$out" = "$(printf 'tarno.ctl:1: not kept: a line of no keyword Lumeck edits\nnew.ctl: not on disk yet; a save creates it')" ] ||
  fail "the cron line on a directory with a loss: $out"
# A file that cannot be read is told once, by the run whose output is mailed.
rm "$healthy/tarno.ctl" && mkdir "$healthy/tarno.ctl"
out=$(sh -c "${cron//\/srv\/tarno/$healthy}" 2>&1)
[ "$out" = "$(printf 'new.ctl: not on disk yet; a save creates it\nlumeck: tarno.ctl: Is a directory')" ] ||
  fail "the cron line on a directory with a file that cannot be read: $out"
echo "PASS: the man page's cron line: silent on a healthy directory, all of --check otherwise"

# --- a backslash in an example is single-quoted ---
# The lines that run lumeck in --help, the README's code and the man page's examples; with the
# single-quoted parts taken out, no backslash is left.
lines=$( ("$LUMECK" --help | grep -E "^ +.*=.*\\\\"
          sed -n '/^```sh$/,/^```$/p; /^    lumeck /p' "$ROOT/README.md"
          MANWIDTH=200 man -l "$ROOT/docs/lumeck.1" 2>/dev/null |
            sed -n '/^EXAMPLES/,/^DIAGNOSTICS/p' | grep -E '^ +lumeck ') | grep '\\')
[ -n "$lines" ] || fail "no example with a backslash found"
while IFS= read -r line; do
  unquoted=$(sed "s/'[^']*'//g" <<<"$line")
  [[ $unquoted == *\\* ]] && fail "a backslash outside single quotes: $line"
done <<<"$lines"
echo "PASS: every example with a backslash has it inside single quotes ($(wc -l <<<"$lines") lines)"
