# The README, the man page and --help tell one set of exit statuses: --help prints the program's
# own list of them, and the README's table and the man page's EXIT STATUS name each of those and
# no other.
source "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# Each list: the statuses, one a line, in the order given.
from_help=$("$LUMECK" --help | sed -n '/^Exit status:$/,/^$/p' | sed -nE 's/^  ([0-9]+) .*/\1/p')
from_readme=$(sed -n '/^## Exit statuses$/,/^## /p' "$ROOT/README.md" |
              sed -nE 's/^\| ([0-9]+) \|.*/\1/p')
from_man=$(sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p' "$ROOT/docs/lumeck.1" |
           awk 'previous == ".TP" && /^\.B [0-9]+$/ { print $2 } { previous = $0 }')

[ -n "$from_help" ] || fail "--help names no exit status"
[ "$from_readme" = "$from_help" ] ||
  fail "README's exit statuses: $(echo $from_readme); --help's: $(echo $from_help)"
[ "$from_man" = "$from_help" ] ||
  fail "the man page's exit statuses: $(echo $from_man); --help's: $(echo $from_help)"
echo "PASS: one set of exit statuses ($(echo $from_help)) in the README, the man page and --help"

# An option whose --help entry gives it an exit status is named under that status in --help's
# list, the README's table and the man page's EXIT STATUS.
status_text() {  # SOURCE STATUS: that status's entry, on one line
  case $1 in
    help) "$LUMECK" --help | sed -n '/^Exit status:$/,/^$/p' |
            awk -v s="$2" '/^  [0-9]+ / { on = ($1 == s) } on' ;;
    readme) sed -n '/^## Exit statuses$/,/^## /p' "$ROOT/README.md" | grep "^| $2 |" ;;
    man) sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p' "$ROOT/docs/lumeck.1" |
           awk -v s="$2" 'previous == ".TP" { on = ($0 == ".B " s) } { previous = $0 } on' |
           sed 's/\\-/-/g' ;;
  esac | tr -s ' \n' '  '
}
given=$("$LUMECK" --help | perl -0ne 'while (/^ {2,6}(?:-\w, )?(--[\w-]+)[^\n]*\n((?: {20,}[^\n]*\n)*)/mg) {
  my ($option, $entry) = ($1, $&); $entry =~ s/\s+/ /g; print "$option $1\n" while $entry =~ /exit status (\d+)/g }')
[ -n "$given" ] || fail "no option of --help gives an exit status"
while read -r option status; do
  for source in help readme man; do
    grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" <<<"$(status_text "$source" "$status")" ||
      fail "$option gives exit status $status, but the $source text's status $status does not name it"
  done
done <<<"$given"
echo "PASS: the options with an exit status of their own ($(cut -d' ' -f1 <<<"$given" | tr '\n' ' '| sed 's/ $//')) are named under it in all three"

# Facts the three tell in their own words: each stands in --help, the README and the man page
# (the page rendered, so that its line breaks and fonts do not hide a phrase).
help_text=$("$LUMECK" --help | tr -s ' \n' '  ')
readme_text=$(tr -s ' \n' '  ' <"$ROOT/README.md")
man_text=$(MANWIDTH=200 man -l "$ROOT/docs/lumeck.1" 2>/dev/null | sed 's/.\x08//g; s/‐ //g' |
           tr -s ' \n' '  ')
[ -n "$man_text" ] || fail "the man page does not render"
facts=(
  # what | an extended regular expression each of the three holds
  "the line ends read|CR LF, (a lone )?LF,? (or )?a lone CR,? or CR CR LF"
  "ESCDELAY's default|ESCDELAY.{0,120}25 when not set"
  "the ten control files|(up to|at most) ten"
  "the lock's exit status|another Lumeck"
)
for entry in "${facts[@]}"; do
  what=${entry%%|*}
  pattern=${entry#*|}
  for source in help readme man; do
    text_var=${source}_text
    grep -qE -- "$pattern" <<<"${!text_var}" || fail "$what: not in the $source text (/$pattern/)"
  done
done
echo "PASS: the line ends, ESCDELAY, the ten files and the lock told alike in all three"

# Wherever a document tells the lock's message with an exit status, the status is the one --help
# lists for it.
busy=$("$LUMECK" --help | sed -n '/^Exit status:$/,/^$/p' | sed -nE 's/^  ([0-9]+) another Lumeck.*/\1/p')
[ -n "$busy" ] || fail "--help lists no exit status for another Lumeck's lock"
for source in readme man; do
  text_var=${source}_text
  told=$(perl -ne 'print "$1\n" while /another Lumeck is editing this directory[^.]{0,300}?\bstatus ([0-9]+)/g' \
         <<<"${!text_var}")
  [ -n "$told" ] || fail "the $source text tells no exit status beside the lock's message"
  for status in $told; do
    [ "$status" = "$busy" ] || fail "the $source text gives the lock's message exit status $status, not $busy"
  done
done
echo "PASS: the lock's message goes with exit status $busy wherever a document tells one"

# The version is CMake's alone; the documents that spell it show the program's own.
version=$("$LUMECK" --version)
[[ $version == "lumeck "[0-9]* ]] || fail "--version: $version"
number=${version#lumeck }
grep -qF "\`lumeck $number\`" "$ROOT/README.md" || fail "the README does not show $version"
grep -qE "^\.TH LUMECK 1 \"[^\"]*\" \"Lumeck $number\"" "$ROOT/docs/lumeck.1" ||
  fail "the man page's header is not of Lumeck $number"
grep -qxF ".B lumeck $number" "$ROOT/docs/lumeck.1" || fail "the man page's --version is not $version"
echo "PASS: the README and the man page show the version $number that --version prints"

# Every message the program gives here stands among the man page's DIAGNOSTICS, its NAME, N and
# the like standing for any text, and "..." for the rest of a line.
diagnostics=$(MANWIDTH=200 man -l "$ROOT/docs/lumeck.1" 2>/dev/null | sed 's/.\x08//g; s/‐ //g' |
              sed -n '/^DIAGNOSTICS$/,/^CAVEATS$/p' | sed -nE 's/^       ([^ ].*[^ ]) *$/\1/p')
messages="$WORK/messages"
: >"$messages"
say() { "$LUMECK" "$@" >/dev/null 2>>"$messages"; }  # ARGS: the run's standard error kept
mkdir "$WORK/none" "$WORK/node" "$WORK/twice"
(cd "$WORK/none" && say --list)
write_registry "$WORK/node"
cd "$WORK/node"
say --chek
say --print nowhere.ctl
say --edit tarno.ctl --set POINTNET=12a
truncate -s 70M tarno.ctl && say --print tarno.ctl && rm tarno.ctl
flock . sh -c 'echo $$ >"$0.new" && mv "$0.new" "$0" && exec sleep 5' "$WORK/locked" & holder=$!
wait_until test -s "$WORK/locked"
LUMECK_TEST_LOCK_WAIT_MS=100 say --edit tarno.ctl --set POINTNET=12
kill "$(cat "$WORK/locked")"; wait "$holder"
expected=8
if [ "$(id -u)" = 0 ]; then
  expected=9
  chmod 0733 . && setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$LUMECK" --add-file new.ctl >/dev/null 2>>"$messages"
  chmod 0755 .
fi
cd "$WORK/twice"
write_registry "$WORK/twice" && mv tarno.cue TARNO.CUE && cp TARNO.CUE Tarno.Cue && say --list
cd "$ROOT"
[ "$(wc -l <"$messages")" = "$expected" ] || fail "not the $expected messages to compare: $(cat "$messages")"
unlisted=$(perl -e '
  my @forms;
  for my $tag (split /\n/, $ARGV[0]) {
    for my $form ($tag, split /, /, $tag) {
      my $pattern = join "", map {
        /^(NAME~?|N|A|B|X|COMMAND|OTHER|DIR|KEYWORD|VALUE|rule|--word)$/ ? ".+" : $_ eq "..." ? ".*" : quotemeta
      } split /(NAME~?|\bN\b|\bA\b|\bB\b|\bX\b|COMMAND|OTHER|DIR|KEYWORD|VALUE|\brule\b|--word|\.\.\.)/, $form;
      push @forms, qr/^$pattern$/;
    }
  }
  while (my $message = <STDIN>) {
    chomp $message;
    (my $told = $message) =~ s/^lumeck: //;
    print "$message\n" unless grep { $told =~ $_ } @forms;
  }' "$diagnostics" <"$messages")
[ -z "$unlisted" ] || fail "messages the man page's DIAGNOSTICS does not list: $unlisted"
echo "PASS: the man page's DIAGNOSTICS lists each of $(wc -l <"$messages") messages the program gave"
