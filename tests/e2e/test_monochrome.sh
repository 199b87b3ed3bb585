# The switch /M: the highlight bar and the input fields are black on light grey (or reverse
# video) instead of white on red, and nothing else on the screen is red either. The colour
# runs show that the checks see red where there is red.
source "$(dirname "$0")/lib.sh"

# The parameters of every colour escape on the pane, one a line.
screen_params() { screen_escapes | grep -oE $'\e\\[[0-9;]*m' | tr -d $'\e[m' | tr ';' '\n' | sort -u; }
red_on_screen() { screen_params | grep -qxE '41|101'; }

# expect_scheme WHAT mono|colour PARAMS: PARAMS are the colours of a bar or a field.
expect_scheme() {
  if [ "$2" = mono ]; then
    if ! is_bar "$3" || has_param "$3" 41; then
      fail "$1: colours '$3' are not black on light grey"
    fi
    red_on_screen && fail "$1: red on the screen: $(screen_params | tr '\n' ' ')"
  else
    has_param "$3" 41 || fail "$1: colours '$3' are not white on red"
  fi
  return 0
}

# check_case ARGS SCHEME FIELD: ARGS split on blanks; with FIELD "field" the Net field of the
# setup is checked too.
check_case() {
  local args=$1 scheme=$2 what="${4:-lumeck $1}"
  # shellcheck disable=SC2086
  start_with write_registry xterm-256color 25 C.UTF-8 $args
  wait_for "Quit Lumeck"
  expect_bar " Edit an existing file "
  expect_scheme "$what: the bar on item 1" "$scheme" "$(sgr_before " Edit an existing file ")"
  keys Down
  expect_bar " Add a control file    "
  expect_scheme "$what: the bar on item 2" "$scheme" "$(sgr_before " Add a control file    ")"
  if [ "$3" = field ]; then
    to_item "$NODE_ITEM"
    expect_bar " Edit node number      "
    keys Enter
    wait_for " Setup "
    expect_bar " Net   "
    keys Enter
    keys -l 12
    expect_row 5 "│ 12    │"
    expect_scheme "$what: the Net field" "$scheme" "$(sgr_before "12   ")"
    keys Enter
    expect_row 5 "│    12 │" 5 9
    choose " Save "
    wait_for "Quit Lumeck"
    expect_bytes node.cue printf '12/45      \r\n\x1a'
  fi
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$what: exit status $(exit_status)"
  expect_terminal_restored
}

cases=("/M" mono field
       "" colour field
       "/m" mono bar
       "/M x" colour bar)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  check_case "${cases[$i]}" "${cases[$((i + 1))]}" "${cases[$((i + 2))]}"
done

# NO_COLOR set to any text selects monochrome as /M does; set but empty, it does not.
t set-environment -g NO_COLOR 1
check_case "" mono field "NO_COLOR=1 lumeck"
check_case "--backup" mono bar "NO_COLOR=1 lumeck --backup"
t set-environment -g NO_COLOR ""
check_case "" colour bar "NO_COLOR= lumeck"
t set-environment -gu NO_COLOR
echo "monochrome: ok"
