#!/usr/bin/env bash
# The README's pictures of the main screen and the keyword menu are what the program shows.
source "$(dirname "$0")/lib.sh"
README="$(cd "$(dirname "$0")/../.." && pwd)/README.md"

# readme_block NAME: the lines between "<!-- screen:NAME -->" and the fence that closes it.
readme_block() {
  awk -v name="$1" '
    $0 == "<!-- screen:" name " -->" { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    found && inside { print }
  ' "$README"
}

expect_screen() {
  local name=$1 wanted got
  wanted=$(readme_block "$name")
  [ -n "$wanted" ] || fail "README has no screen:$name block"
  got=$(screen | sed -e 's/[[:space:]]*$//')
  if [ "$got" != "$wanted" ]; then
    diff <(echo "$wanted") <(echo "$got") | head -20
    fail "the README's $name screen differs from the program's"
  fi
}

start xterm-256color 25
printf 'NODE 120/7\r\nMAILPATH C:\\MAIL\\\r\n\x1a' >"$DIR/tarno.ctl"
wait_for " Quit Lumeck"
expect_screen main
choose "$EDIT_ITEM"
wait_for "(A) -"
keys Enter
wait_for " Save control file"
expect_screen keywords
echo "PASS: README screens"
