# The main screen in a real terminal under each TERM, 80 x 25 and 80 x 24: glyphs, the bar
# moving with the keys, and quitting with the terminal as it was.
source "$(dirname "$0")/lib.sh"

for term in xterm-256color tmux-256color screen-256color linux vt100; do
  for rows in 25 24; do
    # A vt100 draws with its line-drawing set: tmux shows the letters that stand for it.
    if [ "$term" = vt100 ]; then
      shade=a corner=l side=x line=q end=k
    else
      shade=▓ corner=┌ side=│ line=─ end=┐
    fi
    lines=$(printf "$line%.0s" {1..23})
    start "$term" "$rows"
    wait_for "Quit Lumeck"
    row1=$(screen | sed -n 1p)
    [ "${row1:0:29}" = "$(printf "$shade%.0s" {1..29})" ] || fail "$term/$rows: row 1 starts '${row1:0:29}'"
    [ "${row1:29:1}" = "$corner" ] || fail "$term/$rows: no $corner at row 1 column 30"
    screen | sed -n 2p | grep -qF "$side  Lumeck 1.0  $side" || fail "$term/$rows: title box"
    screen | sed -n 2p | grep -qF "$corner$lines$end" || fail "$term/$rows: menu frame"
    screen | sed -n 11p | grep -qF "$side TARNO control file editor $side" || fail "$term/$rows: notice"
    [ "$(screen | sed -n 24p)" = "$(printf "$shade%.0s" {1..80})" ] || fail "$term/$rows: row 24"
    expect_highlight 1
    keys Down
    expect_highlight 2
    keys Up
    expect_highlight 1
    keys End
    expect_highlight 5
    keys Home
    expect_highlight 1
    keys Up
    expect_highlight 5
    keys Down
    expect_highlight 1
    choose "$QUIT_ITEM"
    [ "$(exit_status)" = 0 ] || fail "$term/$rows: exit status $(exit_status)"
    screen | grep -qx "Thanks for using Lumeck" || fail "$term/$rows: no farewell line"
    expect_terminal_restored
  done
done

# Outside a UTF-8 locale the boxes come from the terminal's line-drawing set.
start xterm-256color 25 C
wait_for "Quit Lumeck"
screen | sed -n 2p | grep -qF "lqqqqqqqqqqqqqqqqqqqqqqqk" || fail "C locale: no line-drawing frame"
keys Down
expect_highlight 2
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "C locale: exit status $(exit_status)"
expect_terminal_restored
echo "main menu: ok ($RUN runs)"
