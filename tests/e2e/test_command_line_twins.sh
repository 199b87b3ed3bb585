# Every dialog's change made twice: in the real dialog in a terminal, and from the command line
# on a copy of the files as they stood before it. The files come out byte for byte the same.
source "$(dirname "$0")/lib.sh"

type_text() { keys -l "$1"; keys Enter; }

main_menu() { wait_for "Quit Lumeck"; }
open_keyword() {  # LABEL: the file opened, then the keyword menu's item LABEL
  main_menu
  choose "$EDIT_ITEM"
  choose " (A) -    tarno.ctl "
  wait_for " Keyword           - Defined "
  choose "$1"
}
save_file() {
  wait_for " Keyword           - Defined "
  choose "$SAVE_ITEM"
  main_menu
}

prepare() {
  write_registry "$1"
  printf '%s\r\n' 'NODE 1/1' 'AKA 2:250/11' 'PACKERS' '250/20 PKZIP/AEX' 'ENDPACKERS' \
    >"$1/tarno.ctl"
}

# snap: the files as they stand now, for the next twin.
snap() { cp "$DIR"/tarno.cue "$DIR"/node.cue "$DIR"/tarno.ctl "$WORK/state/"; }

# twin WHAT ARG...: the command line on the files of the last snap; each file it leaves must
# equal the session's.
twin() {
  local what=$1 copy="$WORK/twin$RUN.$((++TWINS))" rc f
  shift
  mkdir -p "$copy"
  cp "$WORK/state/"* "$copy/"
  (cd "$copy" && "$LUMECK" "$@" </dev/null >"$copy.out" 2>"$copy.err")
  rc=$?
  [ "$rc" = 0 ] || fail "$what: exit status $rc: $(cat "$copy.err")"
  # What it wrote, a line each, and nothing else.
  [ -s "$copy.err" ] && fail "$what: standard error: $(cat "$copy.err")"
  grep -q '^saved ' "$copy.out" && ! grep -qv '^saved ' "$copy.out" ||
    fail "$what: standard output: $(cat "$copy.out")"
  for f in tarno.cue node.cue tarno.ctl; do
    cmp -s "$DIR/$f" "$copy/$f" ||
      fail "$what: $f differs: $(od -c "$DIR/$f" | head -20) --- the command line's --- $(od -c "$copy/$f" | head -20)"
  done
  snap
}

mkdir -p "$WORK/state"
TWINS=0
start_with prepare xterm-256color 25 C.UTF-8
main_menu
snap

# Node: both halves typed.
open_keyword " Node "
choose " Net   "
type_text 2
choose " Node  "
type_text 7
choose " Done  "
save_file
twin "Node" --edit tarno.ctl --set NODE=2/7

# AKA: an address added, then the first one deleted.
open_keyword " AKAs "
choose " Add    "
choose " Zone  "
type_text 3
choose " Net   "
type_text 33
choose " Node  "
type_text 3
choose " Done  "
save_file
twin "AKA add" --edit tarno.ctl --add AKA=3:33/3

open_keyword " AKAs "
choose " Delete "
choose " Aka   1 "
wait_for " Delete this Aka? "
choose " Yes "
choose " Done   "
save_file
twin "AKA delete" --edit TARNO.CTL --delete aka=2:250/11

# Pointnet.
open_keyword " Pointnet "
choose " Edit  "
type_text 100
choose " Ok    "
save_file
twin "Pointnet" --edit tarno.ctl --set POINTNET=100

# Packers: a line added as typed, in small letters, then the old one deleted.
open_keyword " Packers "
choose " Add    "
type_text "1/2 arc a"
choose " Done   "
save_file
twin "Packers add" --edit tarno.ctl --add "PACKERS=1/2 arc a"

open_keyword " Packers "
choose " Delete "
choose " 250/20 PKZIP/AEX            "
wait_for " Delete this? "
choose " Yes "
choose " Done   "
save_file
twin "Packers delete" --edit tarno.ctl --delete "PACKERS=250/20 pkzip/aex"

# A path, typed in small letters.
open_keyword " MailPath "
choose " Edit  "
type_text 'c:\mail'
choose " Ok    "
save_file
twin "MailPath" --edit tarno.ctl --set 'MailPath=c:\mail'

# The registry: Add, Delete, the node address setup.
choose " Add a control file    "
choose " Add a control file  "
type_text notes.ctl
choose " Return to main menu "
choose " Yes (Saves information)   "
main_menu  # the save is done before the main menu shows
twin "Add" --add-file notes.ctl

choose " Delete a control file "
choose " Delete a control file "
choose " (B) -    notes.ctl "
wait_for "Delete this file ?"
choose " Yes "
choose " Return to main menu   "
choose " Yes (Saves information)   "
main_menu
twin "Delete" --delete-file NOTES.CTL

choose " Edit node number      "
choose " Net   "
type_text 9
choose " Node  "
type_text 8
choose " Save  "
main_menu
twin "Setup" --set-node 9/8

main_menu
choose " Quit Lumeck           "
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
echo "command line twins: ok ($TWINS)"
