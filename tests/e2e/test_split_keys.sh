# A key whose bytes come in two reads (two packets over ssh), the rest a few milliseconds after
# the ESC, is still that key: Down split after "ESC O" or after ESC moves the bar once and rings
# no bell. Only an ESC followed by silence for the escape delay is Esc; "ESC O" with the rest
# long after it is Alt+O and then the letter, both refused like any other key.
source "$(dirname "$0")/matrix_lib.sh"

has_bell() { grep -q $'\a' "$1"; }

# TERM, Down as its terminfo entry has it (the program turns on application cursor keys), and
# where that Down is cut.
for setup in 'xterm-256color \eO B' 'linux \e[ B' 'vt100 \eO B'; do
  read -r term head tail <<<"$setup"
  dir="$WORK/$term"
  mkdir -p "$dir"
  write_registry "$dir"
  (cd "$dir" && TERM=$term LC_ALL=C.UTF-8 "$PTYDRIVE" "$LUMECK" >"$dir/out" 2>&1 <<SCRIPT
expect Quit Lumeck
sleep 50
raw start
cursor
send $head
pause 3
send $tail
sleep 100
raw split
cursor
send \e
pause 3
send [B
sleep 100
raw split-after-esc
cursor
send \eO
sleep 200
send B
sleep 100
raw late
cursor
send $head$tail
sleep 100
cursor
choose  Edit an existing file
expect (A) -
cursor
send \e
sleep 200
cursor
choose  Quit Lumeck
end
SCRIPT
  ) || fail "$term: $(cat "$dir/out")"
  mapfile -t rows < <(awk '$1 == "cursor" { print $2 }' "$dir/out")
  [ "${rows[*]:0:5}" = "3 4 5 5 6" ] ||
    fail "$term: the bar stood on rows ${rows[*]:0:5}, not 3 4 5 5 6 (Down split, Down split after ESC, ESC O then B late, Down)"
  ! has_bell "$dir/split" || fail "$term: a bell for Down in two reads"
  ! has_bell "$dir/split-after-esc" || fail "$term: a bell for Down in two reads, cut after ESC"
  has_bell "$dir/late" || fail "$term: ESC O and B long after it were taken as a key"
  [ "${rows[5]}" != 3 ] || fail "$term: the pick list did not open"
  [ "${rows[6]}" = 3 ] || fail "$term: ESC and silence did not leave the pick list (cursor row ${rows[6]})"
  grep -qx "status 0" "$dir/out" || fail "$term: $(cat "$dir/out")"
done
echo "split keys: ok"
