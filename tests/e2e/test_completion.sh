# The bash completion: the completion function called as bash calls it (COMP_WORDS split at =
# and :, COMP_CWORD, COMP_LINE, COMP_POINT) and its COMPREPLY checked; then a few keys typed at a
# real interactive bash, with Tab.
source "$(dirname "$0")/lib.sh"
COMPLETION="$(cd "$(dirname "$0")/../.." && pwd)/completion/lumeck"
source "$COMPLETION"

# The lines below name the program as a user does: it is asked for its words.
mkdir "$WORK/bin"
ln -s "$LUMECK" "$WORK/bin/lumeck"
export PATH="$WORK/bin:$PATH"

top="$WORK/top"
mkdir -p "$top/alpha" "$top/beta" "$top/dos" "$top/listing"
touch "$top/gamma"
printf ' 2 \r\ntarno.ctl   \r\nHUB.CTL     \r\n\x1a' >"$top/tarno.cue"
printf ' 1 \r\nboss.ctl\r\n\x1a' >"$top/dos/TARNO.CUE"
printf '  100/1    \r\n\x1a' | tee "$top/node.cue" >"$top/dos/NODE.CUE"
# A list the program refuses (here: no node.cue beside it) is offered by nobody.
mkdir "$top/refused"
printf ' 1 \r\nnever.ctl\r\n\x1a' >"$top/refused/tarno.cue"
mkdir -p "$top/real"
printf ' 2 \r\none.ctl     \r\nTwo.Ctl     \r\n\x1a' >"$top/real/tarno.cue"
printf '  100/1    \r\n\x1a' >"$top/real/node.cue"
# The program named on the line is the one asked, for its words and for its list.
printf '#!/bin/sh\n[ "$1" = --completion-words ] && exec %q "$@"
[ "$1 $3" = "-C --list" ] && [ "$2" = dos ] && echo asked.ctl && exit 0\nexit 2\n' "$LUMECK" \
  >"$WORK/listing-lumeck"
chmod +x "$WORK/listing-lumeck"

# complete LINE: what the function offers with the cursor at the end of LINE, sorted, joined by
# blanks.
complete_line() {
  local split=${1//=/ = }
  split=${split//:/ : }
  COMP_LINE=$1
  COMP_POINT=${#1}
  read -ra COMP_WORDS <<<"$split"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _lumeck
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

all_set="ARCHIVEPATH= DUPPATH= FILESPATH= MAILPATH= NODE= OUTBOUNDPATH= POINTNET= QUICKBBSPATH="
all_get="AKA ARCHIVEPATH DUPPATH FILESPATH MAILPATH NODE OUTBOUNDPATH PACKERS POINTNET QUICKBBSPATH"
cases=(
  # line | offered
  "lumeck --pr|--print"
  "lumeck --d|--delete --delete-file --directory= --dry-run"
  "lumeck --check --ba|--backup"
  "lumeck -|$(printf '%s\n' -h --help -V --version -C --directory= --check --print --backup \
    --mouse --line-drawing --edit --set --add --delete --get --values --dry-run --allow-losses \
    --list --get-node --add-file --delete-file --set-node | sort | paste -sd ' ')"
  "lumeck -C |alpha beta dos listing real refused"
  "lumeck -C a|alpha"
  "lumeck --directory=|alpha beta dos listing real refused"
  "lumeck --directory=b|beta"
  "lumeck --print |HUB.CTL tarno.ctl"
  "lumeck --print h|HUB.CTL"
  "lumeck --print=T|tarno.ctl"
  "lumeck --edit |HUB.CTL tarno.ctl"
  "lumeck --delete-file |HUB.CTL tarno.ctl"
  "lumeck -C dos --print |boss.ctl"
  "lumeck --directory=dos --edit b|boss.ctl"
  "lumeck -C dos -C . --print |HUB.CTL tarno.ctl"
  "lumeck -C nowhere --print |"
  "lumeck -C refused --print |"
  "lumeck --set |$all_set"
  "lumeck --set mail|MAILPATH="
  "lumeck --set MAILPATH=|"
  "lumeck --set MAILPATH=C:|"
  "lumeck --add |AKA= PACKERS="
  "lumeck --delete p|PACKERS="
  "lumeck --get |$all_get"
  "lumeck --get NO|NODE"
  "lumeck --edit tarno.ctl --set MAILPATH=C:\\X --add AKA=2:5020/1 --g|--get --get-node"
  "lumeck --add-file |"
  "lumeck --set-node |"
  "lumeck /|/M"
  "lumeck /M --pr|"
  "lumeck -- --pr|"
  "$WORK/listing-lumeck -C dos --print |asked.ctl"
  # The program itself, asked through its --list.
  "$LUMECK -C real --edit |Two.Ctl one.ctl"
  "$LUMECK -C real --delete-file t|Two.Ctl"
)
cd "$top"
for entry in "${cases[@]}"; do
  line=${entry%|*}
  wanted=${entry##*|}
  got=$(complete_line "$line")
  [ "$got" = "$wanted" ] || fail "completing '$line' offers '$got', not '$wanted'"
done

# Every option --help names is offered, so that a new option cannot be forgotten here.
offered=" $(complete_line "lumeck -") "
for option in $("$LUMECK" --help | grep -E '^ +-' | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  [[ $offered == *" $option "* || $offered == *" $option= "* ]] ||
    fail "--help names $option, which the completion does not offer"
done

# A real bash, its own line editing, Tab: the option is completed on the line.
launch xterm-256color 25 "cd $(printf %q "$top"); PS1='$ ' exec bash --norc --noprofile -i" true
wait_for '$'
keys "source $(printf %q "$COMPLETION"); clear" Enter
wait_gone "source"
keys -l "lumeck -C do"
keys Tab
keys -l " --pri"
keys Tab
keys -l "b"
keys Tab
keys -l -- "--set mailp"
keys Tab
expect_row 1 '$ lumeck -C dos/ --print boss.ctl --set MAILPATH='
echo "PASS: bash completion"

# A stranger who can write a directory lists names made to run as code on the completed line.
# Each is completed (bare, and after an open ' or ") and the line run: the one program run is
# lumeck, it gets the name as one word, and the directory is as it was.
hostile=(
  'hub.ctl;sh x' '$(touch PW)' '`touch BQ`' 'a b.ctl' '*' '?' '[ab]' '{a,b}' '#x' 'q!!'
  "'q" '"d' "it's" '~' '$HOME' 'x>OUT' 'x|touch P3' 'x&touch P4' '-rf' ' lead' 'a:b=c'
)
mkdir "$WORK/stub"
# The completion's two questions go to the program; any other run is recorded, word by word.
cat >"$WORK/stub/lumeck" <<STUB
#!/bin/sh
case "\$#:\$1:\${3-}" in
  "1:--completion-words:" | "3:-C:--list") exec $(printf %q "$LUMECK") "\$@" ;;
esac
{ printf '%s\0' "\$@"; echo; } >>$(printf %q "$WORK/runs")
STUB
chmod +x "$WORK/stub/lumeck"
: >"$WORK/runs"
runs=0

# complete_and_run TYPED WORD...: TYPED, Tab, Enter at the shell's prompt; the recorded run
# must have exactly the WORDs.
complete_and_run() {
  local typed=$1 column
  shift
  column=$((2 + ${#typed}))
  keys -l "$typed"
  keys Tab
  wait_until eval '[ "$(pane "#{cursor_x}")" -gt $column ]'
  keys Enter
  runs=$((runs + 1))
  wait_until eval '[ "$(wc -l <"$WORK/runs")" -ge $runs ]'
  { printf '%s\0' "$@"; echo; } >"$WORK/wanted"
  sed -n "${runs}p" "$WORK/runs" | cmp -s - "$WORK/wanted" ||
    fail "'$typed' and Tab ran lumeck with: $(sed -n "${runs}p" "$WORK/runs" | od -An -c)"
}

launch xterm-256color 25 "PATH=$(printf %q "$WORK/stub"):\$PATH PS1='$ ' exec bash --norc --noprofile -i" true
wait_for '$'
keys "source $(printf %q "$COMPLETION"); clear" Enter
wait_gone "source"
for i in "${!hostile[@]}"; do
  name=${hostile[i]}
  here="$WORK/hostile$i"
  mkdir "$here"
  printf ' 1 \r\n%s\r\n\x1a' "$name" >"$here/tarno.cue"
  printf '  100/1    \r\n\x1a' >"$here/node.cue"
  printf 'touch RAN\n' >"$here/x"
  touch "$here/a"
  before=$(ls -A "$here")
  keys -l "cd $(printf %q "$here")"
  keys Enter
  for open in "" "'" '"'; do
    complete_and_run "lumeck --edit $open" --edit "$name"
  done
  [ "$(ls -A "$here")" = "$before" ] || fail "completing $(printf %q "$name") ran more than lumeck"
done

# -C quoted or escaped as the shell allows: the directory it means is the one asked.
mkdir -p "$WORK/quoted/my dir" "$WORK/quoted/\$(touch D)"
for d in "my dir" "\$(touch D)"; do
  printf ' 1 \r\n%s.ctl\r\n\x1a' "${d%% *}" | tr -d '$(' >"$WORK/quoted/$d/tarno.cue"
  printf '  100/1    \r\n\x1a' >"$WORK/quoted/$d/node.cue"
done
keys -l "cd $(printf %q "$WORK/quoted"); QDIR='my dir'"
keys Enter
complete_and_run "lumeck -C 'my dir' --edit " -C "my dir" --edit my.ctl
complete_and_run "lumeck -C my\\ dir --edit " -C "my dir" --edit my.ctl
complete_and_run "lumeck -C \"my dir\" --edit " -C "my dir" --edit my.ctl
complete_and_run "lumeck --directory='my dir' --edit " --directory="my dir" --edit my.ctl
complete_and_run "lumeck -C \"\$QDIR\" --print " -C "my dir" --print my.ctl
complete_and_run "lumeck -C \\\$\\(touch\\ D\\) --delete-file " -C "\$(touch D)" --delete-file touch.ctl
# The directory itself completed: the line editor quotes it as a file name.
complete_and_run "lumeck -C \\\$" -C "\$(touch D)/"
[ "$(ls -A "$WORK/quoted")" = "$(printf '%s\n' '$(touch D)' 'my dir')" ] ||
  fail "a quoted directory ran more than lumeck"
echo "PASS: bash completion of hostile names"
