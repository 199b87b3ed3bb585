# Glyphs and colours under each TERM, in the colour scheme and with /M, in a UTF-8 locale and in
# LANG=C: the main screen and the setup's Net field cell by cell, as tmux shows them.
source "$(dirname "$0")/matrix_lib.sh"

# colour_class TERM: 16 (bright colours of their own), 8 (the bright half is bold) or none.
colour_class() {
  case $1 in
    *256color) echo 16 ;;
    xterm | screen | linux) echo 8 ;;
    vt100) echo none ;;
  esac
}

# The attributes each role must show (pane_decoded attrs notation), by colour class; the bar
# and the field in the colour scheme and with /M.
declare -A TEXT=([16]=15/0 [8]=7/0+b [none]=d/d+b)
declare -A PATTERN=([16]=7/0 [8]=7/0 [none]=d/d)
declare -A SHADOW=([16]=0/7 [8]=0/7 [none]=d/d+r)
# From the line-drawing set, a shadow over the pattern is a blank in black: the checkerboard in
# its colours swapped would be exactly as bright as the pattern.
declare -A SHADOW_LD=([16]=0/0 [8]=0/0 [none]=d/d)
declare -A BAR=([16]=15/1 [8]=7/1+b [none]=d/d+b+r)
declare -A BAR_M=([16]=0/7 [8]=0/7 [none]=d/d+r)

# check_run TERM LOCALE [ARGS]: the main screen and the Net field; then save and quit. ARGS: /M,
# --line-drawing, or both.
check_run() {
  local term=$1 locale=$2 switch=${3:-} class what
  class=$(colour_class "$term")
  what="$term $locale ${switch:-colour}"
  start_lumeck "$term" "$locale" "$switch"
  wait_for "Quit Lumeck"
  local want=$REFERENCE_MAIN
  local lineDrawing=0
  [ "$locale" = C ] || [ "$term" = vt100 ] && lineDrawing=1  # a vt100 shows no UTF-8
  [[ $switch == *--line-drawing* ]] && lineDrawing=1
  [ $lineDrawing = 1 ] && want=$REFERENCE_LINE_DRAWING
  expect_text "$want" "$what: main screen"
  if [ $lineDrawing = 1 ]; then
    # The plain letters that stand for line drawing appear only shifted into that set.
    [ "$(screen | grep -cE 'lqq|qqk|aaa')" -gt 0 ] || fail "$what: no line-drawing letters"
  fi
  local bar=${BAR[$class]} field=${BAR[$class]}
  [[ $switch == */M* ]] && bar=${BAR_M[$class]} field=${BAR_M[$class]}
  expect_attrs 3 3 23 "$bar" "$what: highlight bar"
  expect_attrs 4 3 23 "${TEXT[$class]}" "$what: menu text"
  local shadow=${SHADOW[$class]}
  [ $lineDrawing = 1 ] && shadow=${SHADOW_LD[$class]}
  expect_attrs 3 27 2 "$shadow" "$what: shadow"
  expect_attrs 1 1 29 "${PATTERN[$class]}" "$what: background pattern"
  choose "$NODE_ITEM"
  wait_for " Setup "
  keys Enter
  expect_attrs 5 12 5 "$field" "$what: Net field"
  keys 7 Enter
  wait_until eval 'pane_decoded text | sed -n 5p | grep -qF "│ Net   ││     7 │"'
  choose " Save "
  wait_for "Quit Lumeck"
  choose "$QUIT_ITEM"
  [ "$(exit_status)" = 0 ] || fail "$what: exit status $(exit_status)"
  expect_terminal_restored
}

start_lumeck xterm-256color C.UTF-8
wait_for "Quit Lumeck"
settled_escapes >/dev/null
REFERENCE_MAIN=$(pane_decoded text)
echo "$REFERENCE_MAIN" | grep -q '┌' || fail "no reference screen"
# The same screen from the line-drawing set: the shade is the checkerboard, and a shade in
# black on grey (a shadow over the pattern) a blank.
REFERENCE_LINE_DRAWING=$(paste -d '\n' <(echo "$REFERENCE_MAIN") <(pane_decoded attrs) |
  perl -CS -Mutf8 -ne 'chomp(my $text = $_); chomp(my $attrs = <>); my @a = split / /, $attrs;
    my @c = split //, $text;
    for my $i (0 .. $#c) { $c[$i] = $c[$i] eq "▓" ? ($a[$i] eq "0/7" ? " " : "▒") : $c[$i] }
    print join("", @c), "\n"')
echo "$REFERENCE_LINE_DRAWING" | grep -q '▒ *▒' || fail "no line-drawing reference"
choose "$QUIT_ITEM"
exit_status >/dev/null

for term in tmux-256color screen-256color screen xterm-256color xterm linux vt100; do
  check_run "$term" C.UTF-8
  check_run "$term" C.UTF-8 /M
done
for term in xterm-256color screen linux vt100; do
  check_run "$term" C
done
check_run vt100 C /M
# For slow links: the line-drawing set in a UTF-8 locale too.
check_run xterm-256color C.UTF-8 --line-drawing
check_run screen C.UTF-8 "--line-drawing /M"
echo "glyphs and colours: ok ($RUN runs)"
