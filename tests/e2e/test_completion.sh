# The bash completion: the completion function called as bash calls it (COMP_WORDS split at =
# and :, COMP_CWORD, COMP_LINE, COMP_POINT) and its COMPREPLY checked; then a few keys typed at a
# real interactive bash, with Tab.
source "$(dirname "$0")/lib.sh"
COMPLETION="$(cd "$(dirname "$0")/../.." && pwd)/completion/lumeck"
source "$COMPLETION"

top="$WORK/top"
mkdir -p "$top/alpha" "$top/beta" "$top/dos" "$top/listing"
touch "$top/gamma"
printf ' 2 \r\ntarno.ctl   \r\nHUB.CTL     \r\n\x1a' >"$top/tarno.cue"
printf ' 1 \r\nboss.ctl\r\n\x1a' >"$top/dos/TARNO.CUE"
mkdir -p "$top/real"
printf ' 2 \r\none.ctl     \r\nTwo.Ctl     \r\n\x1a' >"$top/real/tarno.cue"
printf '  100/1    \r\n\x1a' >"$top/real/node.cue"
# A program that lists its control files itself is asked for them.
printf '#!/bin/sh\n[ "$1 $3" = "-C --list" ] && [ "$2" = dos ] && echo asked.ctl && exit 0\nexit 2\n' \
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
    --mouse --line-drawing --edit --set --add --delete --get --dry-run --allow-losses --list \
    --add-file --delete-file --set-node | sort | paste -sd ' ')"
  "lumeck -C |alpha beta dos listing real"
  "lumeck -C a|alpha"
  "lumeck --directory=|alpha beta dos listing real"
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
  "lumeck --set |$all_set"
  "lumeck --set mail|MAILPATH="
  "lumeck --set MAILPATH=|"
  "lumeck --set MAILPATH=C:|"
  "lumeck --add |AKA= PACKERS="
  "lumeck --delete p|PACKERS="
  "lumeck --get |$all_get"
  "lumeck --get NO|NODE"
  "lumeck --edit tarno.ctl --set MAILPATH=C:\\X --add AKA=2:5020/1 --g|--get"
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
