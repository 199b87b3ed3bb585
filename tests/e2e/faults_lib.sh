# Helpers of the fault tests, on top of lib.sh: runs in a directory the test keeps from one run
# to the next, under a wrapper command (strace, time), with the program's own process id at hand.
# Source it with the program's path as $1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# need COMMAND PACKAGE: the command, installed through tools/deps.sh when it is missing.
need() {
  command -v "$1" >/dev/null && return
  bash "$REPO/tools/deps.sh" "$2" >/dev/null 2>&1
  command -v "$1" >/dev/null || fail "$1 is missing; install it with: tools/deps.sh $2"
}

# run_in DIR [WRAPPER...]: the program in DIR (its files as they are) in a new 80 x 25 session,
# started through the wrapper command if one is given. As with start, the pane's shell records
# the terminal settings before and after and the exit status; lumeck_pid is the program itself.
run_in() {
  local dir=$1
  shift
  RUN_TERM=xterm-256color
  RUN=$((RUN + 1))
  TARGET="run$RUN"
  DIR=$dir
  local out="$WORK/out$RUN" wrapper=""
  [ $# -gt 0 ] && printf -v wrapper '%q ' "$@"
  cat >"$WORK/run$RUN.sh" <<SCRIPT
cd "$DIR"
ulimit -c 0
stty -g >"$out.before"
(echo \$BASHPID >"$out.pid"; LC_ALL=C.UTF-8 LANG=C.UTF-8 exec $wrapper bash -c 'echo \$\$ >"\$1"; exec "\$0"' "$LUMECK" "$out.lpid")
echo \$? >"$out.rc"
stty -g >"$out.after"
stty -a >"$out.stty"
exec sleep 600
SCRIPT
  if ! t has-session -t keep 2>/dev/null; then
    t new-session -d -s keep -x 80 -y 25 "sleep 3600" || fail "tmux cannot start"
  fi
  t set-option -g default-terminal "$RUN_TERM"
  t new-session -d -s "$TARGET" -x 80 -y 25 "bash $WORK/run$RUN.sh" || fail "no session"
}

lumeck_pid() { wait_until test -s "$WORK/out$RUN.lpid"; cat "$WORK/out$RUN.lpid"; }

# end_run: the session of the current run is closed (its program must have ended).
end_run() { t kill-session -t "$TARGET" 2>/dev/null; }

# need_strace: strace installed, and allowed to trace here (ptrace may be barred in a container).
need_strace() {
  need strace strace
  strace -o /dev/null true 2>/dev/null || fail "strace cannot trace processes here (ptrace barred?)"
}

# slow_fsync USEC LOG: in SLOW, the strace command that holds every fsync for USEC microseconds:
# a save then stands still with its temporary file written and the old file untouched.
slow_fsync() {
  SLOW=(strace -o "$2" -e trace=fsync -e "inject=fsync:delay_enter=$1")
}

# slow_open USEC LOG NAME: in SLOW, the strace command that holds every open of the file NAME
# just after it is made: a program writing NAME in place would stand still with it truncated.
slow_open() {
  SLOW=(strace -o "$2" -P "$3" -e trace=openat -e "inject=openat:delay_exit=$1")
}

# temporaries DIR: the names of the save's temporary files left in DIR, one per line.
temporaries() { (cd "$1" && ls -A | grep -E '^\..+\.lumeck-([0-9a-f]{16}|[0-9]+)\.tmp$'); }

has_temporary() { [ -n "$(temporaries "$1")" ]; }

# screen_row N: row N of the pane (from 1).
screen_row() { screen | sed -n "${1}p"; }

# same_as FILE EXPECTED...: FILE is byte for byte one of the EXPECTED files; prints which (from 1).
same_as() {
  local file=$1 i=0 expected
  shift
  [ -f "$file" ] || return 1
  for expected in "$@"; do
    i=$((i + 1))
    if cmp -s "$file" "$expected"; then
      echo "$i"
      return 0
    fi
  done
  return 1
}

# show_bytes FILE: the file's bytes, for a failure message.
show_bytes() { od -c "$1" 2>&1 | head -20; }
