# A 63 MiB control file of junk (NUL bytes, bytes above 127, a 30 MiB line, lines ended by a lone
# CR or LF, a byte 26 with more after it; just under the 64 MiB a read holds) with a few keyword
# lines planted in it: the keyword menu shows what the planted lines define, and saving writes
# exactly the lines the reader's rules make of them. The time and memory it took are printed, not
# judged.
source "$(dirname "$0")/faults_lib.sh"
need /usr/bin/time time
need perl perl

MIB=$((1024 * 1024))
SIZE=$((63 * MIB))
dir="$WORK/files"
mkdir "$dir"
write_registry "$dir"

# Junk from a fixed linear congruential sequence, so every run writes the same bytes. A 64 KiB
# block is drawn once and repeated: "bare" has no line ends and no byte 26, "lines" has line
# ends (a lone CR or LF now and then) but no letters, so no junk line can start a keyword.
perl -e '
  use strict;
  my ($size, $mib) = @ARGV;
  my $x = 12345;
  my $block = "";
  for (1 .. 65536) { $x = ($x * 69069 + 1) % 4294967296; $block .= chr($x >> 24); }
  (my $bare = $block) =~ tr/\r\n\x1a//d;
  (my $lines = $block) =~ tr/a-zA-Z\x1a//d;
  sub fill { my ($unit, $n) = @_; my $s = $unit x (int($n / length $unit) + 1); substr($s, 0, $n) }
  my $out = "NODE 1/1\r\n";
  $out .= "\0" . fill($bare, 30 * $mib) . "\r\n";                 # a NUL-laden 30 MiB line
  $out .= "   node 7/8   \r\n";                                   # trimmed, upper-cased, wins
  $out .= "\taka 9:9/9\r\n";                                      # a tab is no blank: skipped
  $out .= "aka 1:2/3\r\n";
  $out .= fill($lines, 20 * $mib) . "\r\n";
  $out .= "mailpath c:\\junk\\mail\r\n";                          # replaced further on
  $out .= "PACKERS\r\n120/7 pkzip -ex\r\n  \x80\xff high  \r\nENDPACKERS\r\n";
  # A 10 MiB MAILPATH line: NUL and high bytes within its first 50, junk to its end.
  $out .= "  MAILPATH D:\\mail\\\0\xe9\x7f\xffz" . ("x" x 40) . fill($bare, 10 * $mib) . "\n";
  $out .= "filespath e:\\in\r";
  my $tail = "\x1aNODE 9/9\r\nAKA 5:5/5\r\n" . fill($block, $mib);  # nothing after 26 counts
  $out .= fill($lines, $size - length($out) - length($tail) - 2) . "\r\n" . $tail;
  print $out;
' "$SIZE" "$MIB" >"$dir/tarno.ctl"
[ "$(wc -c <"$dir/tarno.ctl")" = $SIZE ] || fail "junk file of $(wc -c <"$dir/tarno.ctl") bytes"

# What the reader keeps of the planted lines, as the writer puts it.
pad() { printf "%-$2s\r\n" "$1"; }
{
  pad "NODE 7/8" 25
  pad "AKA 1:2/3" 24
  printf 'PACKERS\r\n'
  pad "120/7 PKZIP -EX" 28
  printf '\x80\xff HIGH%21s\r\n' ""
  printf 'ENDPACKERS\r\n'
  pad "" 50
  printf 'MAILPATH D:\\MAIL\\\0\xe9\x7f\xffZ%s\r\n' "$(printf 'X%.0s' {1..28})"
  pad 'FILESPATH E:\IN' 50
  pad "" 50
  pad "" 50
  printf '\x1a'
} >"$WORK/expected"

run_in "$dir" /usr/bin/time -f '%e %M' -o "$WORK/time"
wait_for "Quit Lumeck"
choose "$EDIT_ITEM"
wait_for "(A) -"
opened=$(date +%s%N)
keys Enter
wait_for " Save control file"
open_ms=$((($(date +%s%N) - opened) / 1000000))
for item in " Node              -     Yes " " AKAs              -     Yes " \
  " Pointnet          -      No " " Packers           -     Yes " " DupPath           -      No " \
  " MailPath          -     Yes " " FilesPath         -     Yes " " OutboundPath      -      No " \
  " ArchivePath       -      No " " QuickbbsPath      -      No "; do
  screen | grep -qF -- "$item" || fail "keyword menu has no '$item'"
done
choose "$SAVE_ITEM"
choose " Save all the same "
wait_for "Quit Lumeck"
cmp -s "$dir/tarno.ctl" "$WORK/expected" ||
  fail "saved file differs: $(cmp "$dir/tarno.ctl" "$WORK/expected"; od -c "$dir/tarno.ctl" | head -30)"
choose "$QUIT_ITEM"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
expect_terminal_restored
read -r seconds kib <"$WORK/time"
echo "PASS: 63 MiB of junk opened (${open_ms} ms from the pick to the keyword menu; whole run" \
  "${seconds} s, peak RSS $((kib / 1024)) MiB), 10 keyword states right, saved as the reader's rules say"
