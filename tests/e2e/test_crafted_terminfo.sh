# Terminfo entries made to crash a program that fills in their strings blindly: a parameter
# taken as a string (%s, %l) where a number goes, a parameter past those given, an operation
# terminfo does not have. Such a string counts as absent: the program runs without what it
# offers, and where the cursor cannot be addressed without it, it stops as for an unknown
# terminal, exit status 2, naming the capability.
source "$(dirname "$0")/matrix_lib.sh"
command -v tic >/dev/null || fail "tic is not installed"

export TERMINFO="$WORK/terminfo"
cat >"$WORK/crafted.src" <<'ENTRIES'
cup-string|cup takes a string,
	cup=\E[%p1%s;%p2%dH, use=xterm-256color,
cup-length|cup takes a string's length,
	cup=\E[%p1%l%d;%p2%dH, use=xterm-256color,
cup-third|cup takes a third parameter,
	cup=\E[%p3%d;%p2%dH, use=xterm-256color,
cup-unknown|cup has an operation terminfo has not,
	cup=\E[%p1%z;%p2%dH, use=xterm-256color,
cup-cut|cup ends in the middle of an operation,
	cup=\E[%p1%d;%p2%, use=xterm-256color,
rest-strings|every other string the program fills in takes a string,
	setaf=\E[3%p1%sm, setab=\E[4%p1%l%dm, Ss=\E[%p1%s q,
	hpa=\E[%p1%s`, vpa=\E[%p1%sd, cuf=\E[%p1%sC, cub=\E[%p1%sD,
	cud=\E[%p1%sB, cuu=\E[%p1%sA, csr=\E[%p1%s;%p2%sr, use=xterm-256color,
ENTRIES
tic -x -o "$TERMINFO" "$WORK/crafted.src" 2>"$WORK/tic.err" || fail "tic: $(cat "$WORK/tic.err")"

# drive ENTRY: the program in a pty under TERM=ENTRY, driven by the script on standard input.
drive() {
  mkdir -p "$WORK/$1"
  write_registry "$WORK/$1"
  (cd "$WORK/$1" && TERM=$1 LC_ALL=C.UTF-8 "$PTYDRIVE" "$LUMECK" >out 2>&1) ||
    fail "$1: $(cat "$WORK/$1/out")"
}

for entry in cup-string cup-length cup-third cup-unknown cup-cut; do
  drive $entry <<SCRIPT
expect lumeck: terminal "$entry" cannot address the cursor: its cup cannot be used
end
SCRIPT
  [ "$(cat "$WORK/$entry/out")" = "status 2" ] || fail "$entry: $(cat "$WORK/$entry/out")"
done

# The cursor addressed, the rest left out: the menu is drawn, works and ends as usual.
drive rest-strings <<SCRIPT
expect Quit Lumeck
send \e[B\e[B\e[B\e[B
cursor-at 7 26
send \r
end
SCRIPT
[ "$(cat "$WORK/rest-strings/out")" = "status 0" ] || fail "rest-strings: $(cat "$WORK/rest-strings/out")"
echo "crafted terminfo: ok"
