# One editing session on a new control file through every dialog and every help screen, then
# the saved file byte for byte; under three terminal types.
source "$(dirname "$0")/lib.sh"

# choose ITEM [KEY...]: move the bar with the keys (menus wrap, and every item begins with a
# blank, so letters do not choose), check that it is on ITEM, and take it. The keyword and main
# menus' items are found by their labels (lib.sh's to_item); the dialogs' by these keys, which
# the session sends under each terminal.
choose() {
  local item=$1
  shift
  [ $# -gt 0 ] && keys "$@"
  expect_bar "$item"
  keys Enter
}

# choose_nth N ITEM: the bar to item N (Home, then Down N - 1 times), then choose ITEM.
choose_nth() {
  local moves=(Home) i
  for ((i = 1; i < $1; i++)); do moves+=(Down); done
  choose "$2" "${moves[@]}"
}

# help_screen TITLE FIRST_LINE KEY: the help screen under the dialog's title, left with KEY.
# (With a title of odd length the pattern covers the right side of the title box.)
help_screen() {
  wait_for "Press any key to continue"
  expect_row 2 "│ $1 "
  expect_row 5 "$2"
  keys "$3"
  wait_gone "Press any key to continue"
}

# --- keyword menu: its items by label, the bar on the first when it is drawn ---
LABELS=("" " Node              - " " AKAs              - " " Pointnet          - "
        " Packers           - " " DupPath           - " " MailPath          - "
        " FilesPath         - " " OutboundPath      - " " ArchivePath       - "
        " QuickbbsPath      - ")
keyword_menu() {
  wait_for " Keyword           - Defined "
  local first
  first=$(row_of "${LABELS[1]}")
  expect_row "$first" "${LABELS[1]}" "$first" 31
  expect_bar "${LABELS[1]}"
}
keyword() { to_item "${LABELS[$1]}"; keys Enter; }
expect_defined() {  # KEYWORD yes|no
  local state="     No "
  [ "$2" = yes ] && state="    Yes "
  screen | grep -qF "│${LABELS[$1]}$state│" || fail "${LABELS[$1]}is not shown as $2"
}

# --- node dialog: values on rows 5 and 6, menu items on rows 5 to 8 ---
node_dialog() {
  keyword 1
  expect_row 7 "│ Help  │" 5 9
  expect_row 5 "│   123 │"
  expect_row 6 "│    45 │"
  choose " Net   "
  keys -l 2
  keys Enter
  expect_row 5 "│     2 │" 5 9
  expect_row 6 "│    45 │"
  choose_nth 3 " Help  "
  help_screen Node "NODE [Net]/[Node]" F1
  expect_row 7 "│ Help  │" 5 9
  expect_row 5 "│     2 │"
  choose " Done  " End
  keyword_menu
  expect_defined 1 yes
}

# --- AKA list (menu rows 5 to 9) and address dialog (parts on rows 5 to 7) ---
aka_list() { expect_row 2 "│ Aka │" 5 10; }
aka_open() {
  keyword 2
  aka_list
}
aka_part() {  # PART VALUE: a typed part stands left-justified beside the others
  local items=("" " Zone  " " Net   " " Node  ")
  choose_nth "$1" "${items[$1]}"
  keys -l "$2"
  keys Enter
  expect_row $((4 + $1)) "│ $(printf '%-5s' "$2") │" 5 9
}
aka_done() {
  choose " Done  " End
  keyword_menu
  expect_defined 2 yes
}
aka_add() {  # ZONE NET NODE
  aka_open
  choose " Add    "
  expect_row 5 " Zone  " 5 9
  aka_part 1 "$1"
  aka_part 2 "$2"
  aka_part 3 "$3"
  aka_done
}
aka_pick() {  # ENTRY: in the pick list over the labels
  local label
  label=" Aka $(printf '%3d' "$1") "
  expect_bar " Aka   1 "
  choose_nth "$1" "$label"
}
aka_edit_node() {  # ENTRY NODE
  aka_open
  choose_nth 2 " Edit   "
  aka_pick "$1"
  expect_row 5 " Zone  " 5 9
  expect_row 5 "│     2 │"
  expect_row 6 "│   120 │"
  expect_row 7 "│     7 │"
  aka_part 3 "$2"
  aka_done
}
aka_delete() {  # ENTRY, then back on the list screen
  choose_nth 3 " Delete "
  aka_pick "$1"
  wait_for " Delete this Aka? "
  expect_bar " No  "
  choose " Yes " Down
  wait_gone " Delete this Aka? "
  aka_list
}
aka_dialogs() {
  aka_add 2 120 7
  aka_edit_node 1 8
  aka_add 2 120 9
  aka_open
  expect_row 6 " Aka   2 "
  aka_delete 2
  row_has 6 " Aka   2 " && fail "entry 2 is still listed"
  expect_row 5 " Aka   1 "
  choose_nth 4 " Help   "
  help_screen Aka "AKA [Net]/[Node] [Net]/[Node]" x
  aka_list
  choose " Done   " End
  keyword_menu
  expect_defined 2 yes
}

# --- pointnet dialog: value at row 5, column 36; menu items on rows 8 to 11 ---
pointnet_dialog() {
  keyword 3
  expect_row 2 "│ PointNet │" 8 9
  choose " Edit  "
  keys -l 100
  keys Enter
  expect_row 5 "│ 100      │" 8 9
  choose_nth 2 " Help  "
  help_screen PointNet "POINTNET [Net Number]" PgDn
  expect_row 2 "│ PointNet │" 8 9
  expect_row 5 "│ 100      │"
  choose " Ok    " End
  keyword_menu
  expect_defined 3 yes
}

# --- packers: menu rows 5 to 9; list rows 6 to 20 from column 26, paging rows 5 and 21 ---
PREVIOUS_ITEM="         Previous page"
NEXT_ITEM="           Next page"
packers_screen() { expect_row 2 "│ Packers/EndPackers │" 5 10; }
packer_add() {  # LINE ROW: the new line typed on its row of the page that holds it
  choose " Add    "
  keys -l "$1"
  keys Enter
  expect_row "$2" "│ $1" 5 10
}
packers_dialog() {
  keyword 4
  packers_screen
  expect_row 5 "None"
  local i
  for i in $(seq 1 15); do packer_add "100/$i pkzip/aex" $((5 + i)); done
  packer_add "100/16 pkzip/aex" 6  # the list moves to page 1
  row_has 7 "│ 100/" && fail "page 1 shows more than entry 16"

  # Edit entry 3: the pick list opens on page 1; its next-page row wraps to page 0.
  choose_nth 2 " Edit   "
  expect_bar "$PREVIOUS_ITEM"
  expect_row 6 " 100/16 pkzip/aex"
  choose "$NEXT_ITEM" End
  expect_row 6 "│ 100/1 pkzip/aex" 5 55
  choose_nth 4 " 100/3 pkzip/aex"
  keys -l "100/3 LHARC A"
  keys Enter
  expect_row 8 "│ 100/3 LHARC A" 5 10

  # Delete entry 16: the previous-page row of page 0 goes to the last page.
  choose_nth 3 " Delete "
  expect_row 6 "│ 100/1 pkzip/aex" 5 55
  choose "$PREVIOUS_ITEM"
  expect_row 6 "│ 100/16 pkzip/aex" 5 55
  choose " 100/16 pkzip/aex" Down
  wait_for " Delete this? "
  expect_bar " No  "
  choose " Yes " Down
  wait_gone " Delete this? "
  packers_screen
  expect_row 20 "│ 100/15 pkzip/aex"
  screen | grep -qF "100/16" && fail "entry 16 was not deleted"
  packer_add "100/17 arc a" 6

  choose_nth 4 " Help   "
  help_screen Packers/EndPackers "PACKERS ... ENDPACKERS" Escape
  packers_screen
  choose " Done   " End
  keyword_menu
  expect_defined 4 yes
}

# --- path dialogs: the path at row 5, column 18; menu items on rows 8 to 11 ---
PATH_TITLES=("" "" "" "" "" DupPath MailPath FilesPath OutboundPath ArchivePath QuickBBSPath)
PATH_HELP=("" "" "" "" "" "DUPPATH" "MAILPATH" "FILESPATH" "OUTBOUNDPATH" "ARCHIVEPATH"
           "QUICKBBSPATH")
path_open() { keyword "$1"; expect_row 2 "│ ${PATH_TITLES[$1]} │" 8 9; }
path_edit() {  # TEXT END_KEY
  choose " Edit  "
  keys -l "$1"
  keys "$2"
  expect_row 5 "│ $1 " 8 9
}
# The field's editing keys as the terminal sends them: Ctrl+Home, Backspace, Home, End, Left,
# Del, Ins (insert mode), Ctrl+End; Escape still takes the text.
path_edit_keys() {
  choose " Edit  "
  keys -l zzz
  keys C-Home
  keys -l 'c:\filesx'
  keys BSpace Home d End Left Left DC IC Z
  keys -l abc
  keys Left C-End Escape
  expect_row 5 '│ d:\filZab ' 8 9
}
path_help() {  # ITEM KEY
  choose " Help  " Home Down
  help_screen "${PATH_TITLES[$1]}" "${PATH_HELP[$1]} [d:][path][\\]" "$2"
  expect_row 2 "│ ${PATH_TITLES[$1]} │" 8 9
}
path_end() {  # ITEM Abort|Ok yes|no
  if [ "$2" = Abort ]; then choose " Abort " End Up; else choose " Ok    " End; fi
  keyword_menu
  expect_defined "$1" "$3"
}
path_dialogs() {
  path_open 5; path_help 5 Enter; path_end 5 Abort no
  path_open 6; path_edit 'c:\mail' Enter; path_help 6 F1; path_end 6 Ok yes
  path_open 7; path_edit_keys; path_help 7 Home; path_end 7 Abort no
  path_open 8; path_help 8 Down; path_end 8 Ok yes
  path_open 9; path_help 9 F12; path_end 9 Abort no
  path_open 10; path_edit 'c:\qbbs' Enter; path_help 10 Space; path_end 10 Ok yes
}

expected_file() {
  printf '%-25s\r\n' 'NODE 2/45'
  printf '%-24s\r\n' 'AKA 2:120/8'
  printf '%-14s\r\n' 'POINTNET 100'
  printf 'PACKERS\r\n'
  printf '%-28s\r\n' '100/1 pkzip/aex' '100/2 pkzip/aex' '100/3 LHARC A'
  local i
  for i in $(seq 4 15); do printf '%-28s\r\n' "100/$i pkzip/aex"; done
  printf '%-28s\r\n' '100/17 arc a'
  printf 'ENDPACKERS\r\n'
  printf '%-50s\r\n' '' 'MAILPATH C:\MAIL' '' 'OUTBOUNDPATH' '' 'QUICKBBSPATH C:\QBBS'
  printf '\x1a'
}

# The keys of the session (Home, End, PgDn, F1, F12...) under terminals that send them apart.
# A vt100 shows its boxes in the line-drawing set, which capture-pane gives as letters; its keys
# and glyphs are covered by the terminal-matrix tests, so the session runs on an 8-colour screen.
for term in xterm-256color linux screen; do
  start "$term" 25
  wait_for "Quit Lumeck"
  choose " Edit an existing file "
  choose " (A) -    tarno.ctl "
  keyword_menu
  expect_defined 1 yes
  for item in 2 3 4 5 6 7 8 9 10; do expect_defined "$item" no; done

  node_dialog
  aka_dialogs
  pointnet_dialog
  packers_dialog
  path_dialogs
  [ -e "$DIR/tarno.ctl" ] && fail "$term: tarno.ctl was written before Save"

  to_item "$SAVE_ITEM"
  keys Enter
  wait_for "Quit Lumeck"
  expect_bytes tarno.ctl expected_file
  to_item "$QUIT_ITEM"
  keys Enter
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status)"
  expect_terminal_restored
  [ -z "$(stderr_text)" ] || fail "$term: standard error: $(stderr_text)"
  expect_bytes node.cue printf '123/45     \r\n\x1a'
done
echo "full session: ok ($RUN runs)"
