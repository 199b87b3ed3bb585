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
