# Helpers of the terminal-matrix tests: the keys each terminal sends with the codes they must
# give, the two test programs the build makes (keyecho, ptydrive: ctest passes their paths in
# KEYECHO and PTYDRIVE), and runs of them. Source it after nothing else, with the program's
# path as $1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for helper in KEYECHO PTYDRIVE; do
  [ -n "${!helper:-}" ] || fail "$helper is not set: run the test through ctest, or set it to the built program"
  [ -x "${!helper}" ] || fail "$helper=${!helper} is not a program (build the tests)"
done

# The printable characters 32 to 126, and their codes.
PRINTABLE=$(for c in $(seq 32 126); do printf "\\$(printf %03o "$c")"; done)
PRINTABLE_CODES=$(seq 32 126)

# Keys as tmux names them (send-keys) and the codes they must give, whatever TERM says: tmux
# sends its own sequences. Escape is sent on its own (a key right after it would make Alt+key).
TMUX_KEYS=(
  "Up -72" "Down -80" "Left -75" "Right -77" "Home -71" "End -79" "PPage -73" "NPage -81"
  "IC -82" "DC -83" "BSpace 8" "C-h 127" "C-Home -119" "C-End -117"
  "Enter 13" "C-j 10" "Tab 9" "BTab -15" "C-g 7" "C-a 1" "C-c 3"
  "F1 -59" "F2 -60" "F3 -61" "F4 -62" "F5 -63" "F6 -64" "F7 -65" "F8 -66" "F9 -67" "F10 -68"
  "S-F1 -84" "S-F2 -85" "S-F3 -86" "S-F4 -87" "S-F5 -88"
  "S-F6 -89" "S-F7 -90" "S-F8 -91" "S-F9 -92" "S-F10 -93"
  "C-F1 -94" "C-F2 -95" "C-F3 -96" "C-F4 -97" "C-F5 -98"
  "C-F6 -99" "C-F7 -100" "C-F8 -101" "C-F9 -102" "C-F10 -103"
  "M-F1 -104" "M-F2 -105" "M-F3 -106" "M-F4 -107" "M-F5 -108"
  "M-F6 -109" "M-F7 -110" "M-F8 -111" "M-F9 -112" "M-F10 -113"
)

# What a terminal sends for a key (bytes in ptydrive's notation), the code it must give, and the
# key's name. Only keys the terminal can send: the README's Keys section lists the others.
XTERM_BYTES=(
  '\eOA -72 Up' '\eOB -80 Down' '\eOD -75 Left' '\eOC -77 Right'
  '\e[A -72 Up(normal-cursor-mode)' '\e[B -80 Down(normal-cursor-mode)'
  '\e[D -75 Left(normal-cursor-mode)' '\e[C -77 Right(normal-cursor-mode)'
  '\eOH -71 Home' '\eOF -79 End' '\e[H -71 Home(normal-cursor-mode)' '\e[F -79 End(normal-cursor-mode)'
  '\e[5~ -73 PgUp' '\e[6~ -81 PgDn' '\e[2~ -82 Ins' '\e[3~ -83 Del'
  '\x7f 8 Backspace' '\x08 127 Ctrl+Backspace' '\e[1;5H -119 Ctrl+Home' '\e[1;5F -117 Ctrl+End'
  '\r 13 Enter' '\eOM 13 keypad-Enter' '\n 10 Ctrl+J' '\e[27;5;13~ 10 Ctrl+Enter(modifyOtherKeys)'
  '\t 9 Tab' '\e[Z -15 Shift+Tab' '\x07 7 Ctrl+G' '\x01 1 Ctrl+A' '\x03 3 Ctrl+C' '\e 27 Esc'
  '\eOP -59 F1' '\eOQ -60 F2' '\eOR -61 F3' '\eOS -62 F4' '\e[15~ -63 F5'
  '\e[17~ -64 F6' '\e[18~ -65 F7' '\e[19~ -66 F8' '\e[20~ -67 F9' '\e[21~ -68 F10'
  '\e[1;2P -84 Shift+F1' '\e[1;2Q -85 Shift+F2' '\e[1;2R -86 Shift+F3' '\e[1;2S -87 Shift+F4'
  '\e[15;2~ -88 Shift+F5' '\e[17;2~ -89 Shift+F6' '\e[18;2~ -90 Shift+F7'
  '\e[19;2~ -91 Shift+F8' '\e[20;2~ -92 Shift+F9' '\e[21;2~ -93 Shift+F10'
  '\e[1;5P -94 Ctrl+F1' '\e[1;5Q -95 Ctrl+F2' '\e[1;5R -96 Ctrl+F3' '\e[1;5S -97 Ctrl+F4'
  '\e[15;5~ -98 Ctrl+F5' '\e[17;5~ -99 Ctrl+F6' '\e[18;5~ -100 Ctrl+F7'
  '\e[19;5~ -101 Ctrl+F8' '\e[20;5~ -102 Ctrl+F9' '\e[21;5~ -103 Ctrl+F10'
  '\e[1;3P -104 Alt+F1' '\e[1;3Q -105 Alt+F2' '\e[1;3R -106 Alt+F3' '\e[1;3S -107 Alt+F4'
  '\e[15;3~ -108 Alt+F5' '\e[17;3~ -109 Alt+F6' '\e[18;3~ -110 Alt+F7'
  '\e[19;3~ -111 Alt+F8' '\e[20;3~ -112 Alt+F9' '\e[21;3~ -113 Alt+F10'
)

# The Linux console with its default keymap: Shift+F1 to F8 are the console's F13 to F20;
# Backspace sends DEL and Ctrl+Backspace ^H; Alt+Tab sends what terminfo calls back-tab.
LINUX_BYTES=(
  '\e[A -72 Up' '\e[B -80 Down' '\e[D -75 Left' '\e[C -77 Right'
  '\e[1~ -71 Home' '\e[4~ -79 End' '\e[5~ -73 PgUp' '\e[6~ -81 PgDn'
  '\e[2~ -82 Ins' '\e[3~ -83 Del' '\x7f 8 Backspace' '\x08 127 Ctrl+Backspace'
  '\r 13 Enter' '\n 10 Ctrl+J' '\t 9 Tab' '\e\t -15 Alt+Tab' '\x07 7 Ctrl+G' '\x01 1 Ctrl+A'
  '\x03 3 Ctrl+C' '\e 27 Esc'
  '\e[[A -59 F1' '\e[[B -60 F2' '\e[[C -61 F3' '\e[[D -62 F4' '\e[[E -63 F5'
  '\e[17~ -64 F6' '\e[18~ -65 F7' '\e[19~ -66 F8' '\e[20~ -67 F9' '\e[21~ -68 F10'
  '\e[25~ -84 Shift+F1' '\e[26~ -85 Shift+F2' '\e[28~ -86 Shift+F3' '\e[29~ -87 Shift+F4'
  '\e[31~ -88 Shift+F5' '\e[32~ -89 Shift+F6' '\e[33~ -90 Shift+F7' '\e[34~ -91 Shift+F8'
)

# A vt100 in the modes the program sets (application cursor keys and keypad): PF1-PF4 are F1
# to F4 and the keypad's 4 5 6 , 7 8 are F5 to F10, as its terminfo entry has it. With the
# usual erase character DEL the DELETE key is Backspace and BACKSPACE (^H) Ctrl+Backspace.
VT100_BYTES=(
  '\eOA -72 Up' '\eOB -80 Down' '\eOD -75 Left' '\eOC -77 Right'
  '\e[A -72 Up(normal-cursor-mode)' '\e[D -75 Left(normal-cursor-mode)'
  '\x7f 8 DELETE(Backspace)' '\x08 127 BACKSPACE(Ctrl+Backspace)'
  '\r 13 RETURN' '\eOM 13 keypad-ENTER' '\n 10 LINE-FEED(Ctrl+Enter)' '\t 9 TAB'
  '\x07 7 Ctrl+G' '\x01 1 Ctrl+A' '\x03 3 Ctrl+C' '\e 27 ESC'
  '\eOP -59 PF1(F1)' '\eOQ -60 PF2(F2)' '\eOR -61 PF3(F3)' '\eOS -62 PF4(F4)'
  '\eOt -63 keypad-4(F5)' '\eOu -64 keypad-5(F6)' '\eOv -65 keypad-6(F7)'
  '\eOl -66 keypad-comma(F8)' '\eOw -67 keypad-7(F9)' '\eOx -68 keypad-8(F10)'
)

# compare_codes LOG EXPECTED NAMES WHAT: the codes keyecho logged against the expected ones,
# every difference named.
compare_codes() {
  local log=$1 expected=$2 names=$3 what=$4 bad
  bad=$(paste -d' ' "$names" "$expected" "$log" | awk '$2 != $3 { print $1 ": expected " $2 ", got " ($3 == "" ? "nothing" : $3) }')
  [ -z "$bad" ] || fail "$what: $(echo "$bad" | tr '\n' ';')"
  [ "$(wc -l <"$log")" = "$(wc -l <"$expected")" ] || fail "$what: $(wc -l <"$log") codes, not $(wc -l <"$expected")"
}

# pty_keys TERM LOCALE ERASE NAME...: keyecho in a pty of its own under TERM, LOCALE and the
# erase character ERASE (^? or ^H), fed each entry of the named tables byte for byte, then the
# printable characters; every code must come out as listed.
pty_keys() {
  local term=$1 locale=$2 erase=$3 table entry bytes code name n=0
  shift 3
  local dir="$WORK/pty-$term-$locale-$RANDOM"
  mkdir -p "$dir"
  : >"$dir/expected"
  : >"$dir/names"
  {
    echo "expect KEY 0 READY"
    for table in "$@"; do
      local -n entries=$table
      for entry in "${entries[@]}"; do
        read -r bytes code name <<<"$entry"
        n=$((n + 1))
        echo "send $bytes"
        echo "expect KEY $n "
        echo "$code" >>"$dir/expected"
        echo "$name" >>"$dir/names"
      done
    done
    echo "send ${PRINTABLE//\\/\\\\}"
    n=$((n + 95))
    echo "expect KEY $n "
    echo "$PRINTABLE_CODES" >>"$dir/expected"
    for c in $(seq 32 126); do echo "char-$c" >>"$dir/names"; done
    echo 'send \x18\x18'
    echo "end"
  } >"$dir/script"
  (cd "$dir" && TERM=$term LC_ALL=$locale LANG=$locale "$PTYDRIVE" -t 3000 \
    sh -c "stty erase '$erase'; exec '$KEYECHO' '$dir/log'" <"$dir/script" >"$dir/out" 2>&1) ||
    fail "$term $locale: $(cat "$dir/out")"
  grep -qx "status 0" "$dir/out" || fail "$term $locale: keyecho ended: $(cat "$dir/out")"
  sed -i '$d' "$dir/log"  # the first of the two Ctrl+X that end it
  compare_codes "$dir/log" "$dir/expected" "$dir/names" "$term $locale erase $erase"
}

# start_keyecho TERM LOCALE: keyecho in a new tmux run of 80 x 25, logging to $WORK/out$RUN.keys;
# the pane's shell records the terminal settings and the exit status as `start` does.
start_keyecho() {
  launch "$1" 25 "$(cat <<SCRIPT
stty -g >"\$OUT.before"
(LC_ALL=$2 LANG=$2 exec "$KEYECHO" "\$OUT.keys")
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)"
}

logged_codes() { [ -f "$WORK/out$RUN.keys" ] && wc -l <"$WORK/out$RUN.keys" || echo 0; }
# wait_codes N: until keyecho has logged N codes.
wait_codes() {
  local deadline=$((SECONDS + TIMEOUT))
  until [ "$(logged_codes)" -ge "$1" ]; do
    [ $SECONDS -ge $deadline ] && fail "waited ${TIMEOUT}s for $1 key codes, have $(logged_codes)"
    sleep 0.02
  done
}

# tmux_keys TERM LOCALE: every key of TMUX_KEYS, Escape and the printable characters, sent with
# tmux send-keys to keyecho under TERM; every code must come out as listed.
tmux_keys() {
  local term=$1 locale=$2 entry name code n
  local dir="$WORK/tmux-$term-$locale"
  mkdir -p "$dir"
  start_keyecho "$term" "$locale"
  wait_for "KEY 0 READY"
  keys Escape
  wait_codes 1
  echo Escape >"$dir/names"
  echo 27 >"$dir/expected"
  local names=()
  for entry in "${TMUX_KEYS[@]}"; do
    read -r name code <<<"$entry"
    names+=("$name")
    echo "$name" >>"$dir/names"
    echo "$code" >>"$dir/expected"
  done
  keys "${names[@]}"
  n=$((1 + ${#names[@]}))
  wait_codes "$n"
  keys -l "$PRINTABLE"
  wait_codes $((n + 95))
  echo "$PRINTABLE_CODES" >>"$dir/expected"
  for c in $(seq 32 126); do echo "char-$c" >>"$dir/names"; done
  wait_for "KEY $((n + 95)) 126"
  keys C-x C-x
  [ "$(exit_status)" = 0 ] || fail "$term $locale: keyecho exit status $(exit_status)"
  expect_terminal_restored
  sed '$d' "$WORK/out$RUN.keys" >"$dir/log"
  compare_codes "$dir/log" "$dir/expected" "$dir/names" "tmux $term $locale"
}

# start_lumeck TERM LOCALE [ARGS]: the program (with ARGS, such as /M) in a new tmux run of
# 80 x 25, recorded as `start` does.
start_lumeck() {
  launch "$1" 25 "$(cat <<SCRIPT
stty -g >"\$OUT.before"
(echo \$BASHPID >"\$OUT.pid"; LC_ALL=$2 LANG=$2 exec "$LUMECK" ${3:-})
echo \$? >"\$OUT.rc"
stty -g >"\$OUT.after"
stty -a >"\$OUT.stty"
SCRIPT
)"
}

# pane_decoded text|attrs: the pane as capture-pane -e gives it, decoded. "text": the rows with
# line-drawing characters (shifted out, as the terminal shows them) as their Unicode forms;
# "attrs": per row, each cell's colours as FOREGROUND/BACKGROUND (ANSI numbers, d for the
# default) with +b for bold and +r for reverse video.
pane_decoded() {
  screen_escapes | perl -CS -Mutf8 -e '
    my $mode = shift;
    my %dec = (l => "┌", k => "┐", m => "└", j => "┘", q => "─", x => "│", a => "▒",
               t => "├", u => "┤", v => "┴", w => "┬", n => "┼");
    my ($fg, $bg, $b, $r, $so) = ("d", "d", 0, 0, 0);
    while (my $line = <STDIN>) {
      chomp $line;
      my ($text, @cells) = ("");
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;]*)m//) {
          my @p = split /;/, ($1 eq "" ? "0" : $1);
          while (@p) {
            my $p = shift @p;
            if ($p == 0) { ($fg, $bg, $b, $r) = ("d", "d", 0, 0) }
            elsif ($p == 1) { $b = 1 } elsif ($p == 22) { $b = 0 }
            elsif ($p == 7) { $r = 1 } elsif ($p == 27) { $r = 0 }
            elsif ($p >= 30 && $p <= 37) { $fg = $p - 30 } elsif ($p == 39) { $fg = "d" }
            elsif ($p >= 90 && $p <= 97) { $fg = $p - 82 }
            elsif ($p >= 40 && $p <= 47) { $bg = $p - 40 } elsif ($p == 49) { $bg = "d" }
            elsif ($p >= 100 && $p <= 107) { $bg = $p - 92 }
            elsif ($p == 38 || $p == 48) {
              my $kind = shift @p;
              my $n = $kind == 5 ? shift @p : "rgb" . join(",", splice(@p, 0, 3));
              if ($p == 38) { $fg = $n } else { $bg = $n }
            }
          }
        } elsif ($line =~ s/^\x0e//) { $so = 1 }
        elsif ($line =~ s/^\x0f//) { $so = 0 }
        elsif ($line =~ s/^\e[^A-Za-z]*[A-Za-z]//) { }
        else {
          $line =~ s/^(.)//s;
          $text .= ($so && exists $dec{$1}) ? $dec{$1} : $1;
          push @cells, "$fg/$bg" . ($b ? "+b" : "") . ($r ? "+r" : "");
        }
      }
      print $mode eq "text" ? "$text\n" : join(" ", @cells) . "\n";
    }' "$1"
}

# cell_attrs ROW COLUMN [COUNT]: the distinct colours of COUNT cells from (ROW, COLUMN), 1-based.
cell_attrs() {
  pane_decoded attrs | sed -n "$1p" | tr ' ' '\n' | sed -n "$2,$(($2 + ${3:-1} - 1))p" | sort -u |
    paste -sd' '
}

# expect_attrs ROW COLUMN COUNT WANTED WHAT: those cells all show WANTED (as cell_attrs says).
expect_attrs() {
  local deadline=$((SECONDS + TIMEOUT)) got
  until got=$(cell_attrs "$1" "$2" "$3") && [ "$got" = "$4" ]; do
    [ $SECONDS -ge $deadline ] && fail "$5: row $1 columns $2+$3 show '$got', not '$4'"
    sleep 0.05
  done
}

# settled_escapes: the pane with its escapes once two captures a moment apart agree, so that a
# frame tmux is still taking in is not mistaken for the screen.
settled_escapes() {
  local deadline=$((SECONDS + TIMEOUT)) before now
  before=$(screen_escapes)
  for (( ; ; )); do
    sleep 0.1
    now=$(screen_escapes)
    [ "$now" = "$before" ] && break
    [ $SECONDS -ge $deadline ] && fail "the screen never settled"
    before=$now
  done
  printf '%s\n' "$now"
}

# expect_text WANTED WHAT: until the pane, decoded as pane_decoded text, is WANTED.
expect_text() {
  local deadline=$((SECONDS + TIMEOUT))
  until [ "$(pane_decoded text)" = "$1" ]; do
    [ $SECONDS -ge $deadline ] && fail "$2: $(diff <(echo "$1") <(pane_decoded text) | head -6)"
    sleep 0.05
  done
}

# drive_command NAME COMMAND...: ptydrive runs COMMAND in $WORK/NAME (with the registry files,
# unless some are there already) under xterm-256color and C.UTF-8, the script on standard input;
# what it prints goes to $WORK/NAME/out.
drive_command() {
  local name=$1
  shift
  mkdir -p "$WORK/$name"
  [ -f "$WORK/$name/tarno.cue" ] || write_registry "$WORK/$name"
  (cd "$WORK/$name" && TERM=xterm-256color LC_ALL=C.UTF-8 "$PTYDRIVE" "$@" >out 2>&1) ||
    fail "$name: $(cat "$WORK/$name/out")"
}
