# How the program ends, seen by its parent (the test's own pty driver, which waits for it):
# SIGTERM, SIGHUP, SIGINT and SIGQUIT give the terminal back (modes, main screen, the terminal's
# own cursor) and the program dies of that very signal, with no core file even where cores are
# allowed; a terminal that takes no more output (a stalled link) delays that end by moments, not
# for good; after each Ctrl+Z the handler comes back as it was installed; and a failure nobody
# planned for (memory running out) is told after the terminal is given back, exit status 70.
source "$(dirname "$0")/matrix_lib.sh"

RESTORED="modes icanon echo isig iexten ixon icrnl opost"
# The terminal's own cursor: xterm-256color's Se, the steady block.
OWN_STYLE=2

# expect_out NAME LINE: ptydrive printed LINE (whole) for run NAME.
expect_out() { grep -qxF -- "$2" "$WORK/$1/out" || fail "$1: no '$2' in: $(cat "$WORK/$1/out")"; }

for signal in TERM HUP INT QUIT; do
  # ulimit -c unlimited: no core file because the program turns core dumps off, not the shell.
  drive_command "$signal" sh -c 'ulimit -c unlimited 2>/dev/null; exec "$0"' "$LUMECK" <<SCRIPT
expect Quit Lumeck
send \e[B
sleep 50
signal $signal
end
modes
cursor
SCRIPT
  # A core_pattern that pipes cores to a collector ignores the limit, and the kernel may call it a
  # dump; no file lands here either way.
  if [[ $(cat /proc/sys/kernel/core_pattern 2>/dev/null) == "|"* ]]; then
    grep -qxE "signal $signal( core)?" "$WORK/$signal/out" ||
      fail "SIG$signal: $(cat "$WORK/$signal/out")"
  else
    expect_out "$signal" "signal $signal"
  fi
  expect_out "$signal" "$RESTORED"
  grep -qE "^cursor .* visible=1 style=$OWN_STYLE alternate=0$" "$WORK/$signal/out" ||
    fail "SIG$signal: screen or cursor not given back: $(grep cursor "$WORK/$signal/out")"
  [ "$(ls "$WORK/$signal")" = "$(printf 'node.cue\nout\ntarno.cue')" ] ||
    fail "SIG$signal: files: $(ls "$WORK/$signal")"
done

# The terminal stops taking output while the program draws: the handler still gives the modes
# back and the program dies of the signal, within its few short waits.
drive_command stalled "$LUMECK" <<'SCRIPT'
expect Quit Lumeck
stall
send \e[B
pause 100
signal TERM
exit 3000
modes
flow
end
SCRIPT
head -1 "$WORK/stalled/out" | grep -qx "signal TERM" ||
  fail "stalled link: the program did not end of SIGTERM within 3 s: $(cat "$WORK/stalled/out")"
expect_out stalled "$RESTORED"

# Ctrl+Z twice: in the driver's pty the program has no shell to stop it for, so it goes on at
# once; each time the terminal is given back and taken again and the handler put back.
strace -o /dev/null true 2>/dev/null || fail "strace cannot trace processes here (ptrace barred?)"
drive_command stop strace -o "$WORK/stop/trace" -e trace=rt_sigaction -e signal=none "$LUMECK" <<'SCRIPT'
expect Quit Lumeck
signal TSTP
sleep 200
signal TSTP
sleep 200
send \e[B
sleep 100
cursor
choose  Quit Lumeck
end
SCRIPT
expect_out stop "status 0"
grep -qE '^cursor 4 ' "$WORK/stop/out" || fail "Ctrl+Z: Down after it: $(cat "$WORK/stop/out")"
handlers=$(grep -E '^rt_sigaction\(SIGTSTP, \{sa_handler=0x' "$WORK/stop/trace")
[ "$(echo "$handlers" | wc -l)" = 3 ] || fail "Ctrl+Z: SIGTSTP handler installed not 3 times: $handlers"
! echo "$handlers" | grep -v SA_RESTART || fail "Ctrl+Z: a SIGTSTP handler without SA_RESTART"

# Memory runs out opening a control file of 63 MiB (sparse: under the bound of a read) under a
# 100 MB address space.
mkdir -p "$WORK/memory"
printf ' 1 \r\ntarno.ctl\r\n\x1a' >"$WORK/memory/tarno.cue"
printf '123/45     \r\n\x1a' >"$WORK/memory/node.cue"
truncate -s 63M "$WORK/memory/tarno.ctl"
drive_command memory sh -c 'ulimit -v 100000; exec "$0"' "$LUMECK" <<'SCRIPT'
expect Quit Lumeck
send \r
expect (A) -
send \r
expect lumeck: std::bad_alloc
end
modes
cursor
SCRIPT
expect_out memory "status 70"
expect_out memory "$RESTORED"
grep -qE "^cursor .* visible=1 style=$OWN_STYLE alternate=0$" "$WORK/memory/out" ||
  fail "out of memory: screen or cursor not given back: $(grep cursor "$WORK/memory/out")"
echo "end signals: ok"
