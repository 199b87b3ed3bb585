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
