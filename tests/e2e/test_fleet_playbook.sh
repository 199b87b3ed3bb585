# docs/examples/fleet.yml run by Debian's ansible-playbook against three local hosts, each its own
# node directory: check mode first (nothing written, changed where the edits would change), then
# the edits, changed on every host, then again, changed on none, the files as a hand edit in the
# full screen would leave them.
source "$(dirname "$0")/faults_lib.sh"
need ansible-playbook ansible-core
mkdir -p "$WORK/bin"
ln -s "$LUMECK" "$WORK/bin/lumeck"  # the lumeck on each host's PATH
# Ansible's own settings and files kept to the test's directory.
printf '[defaults]\n' >"$WORK/ansible.cfg"
export PATH="$WORK/bin:$PATH" ANSIBLE_CONFIG="$WORK/ansible.cfg" ANSIBLE_NOCOLOR=1 \
  ANSIBLE_LOCAL_TEMP="$WORK/ansible-tmp" ANSIBLE_REMOTE_TEMP="$WORK/ansible-tmp" \
  ANSIBLE_HOME="$WORK/ansible-home" ANSIBLE_STDOUT_CALLBACK=default

# Three nodes, as different as fleets are: a hand-written file with the packer line to remove,
# one not on disk yet, one with its MAILPATH elsewhere and the AKA there already, named in upper
# case as DOS leaves it.
for n in 1 2 3; do
  mkdir "$WORK/node$n"
  printf ' 1 \r\ntarno.ctl\r\n\x1a' >"$WORK/node$n/tarno.cue"
  printf '250/%s      \r\n\x1a' "$n" >"$WORK/node$n/node.cue"
done
printf 'NODE 250/1\nAKA 2:250/1\nPACKERS\n2:250/1 ARC A\n2:250/2 ZIP A\nENDPACKERS\n' \
  >"$WORK/node1/tarno.ctl"
printf 'NODE 250/3\r\nAKA 2:250/99\r\nMAILPATH D:\\OLD\r\n' >"$WORK/node3/TARNO.CTL"
on_disk=(tarno.ctl tarno.ctl TARNO.CTL)
# What each file holds once edited by hand, as the full screen's save writes it.
hand_edits=("NODE 250/1\nAKA 2:250/1\nAKA 2:250/99\nPACKERS\n2:250/2 ZIP A\nENDPACKERS\nMAILPATH C:\\\\MAIL\n"
            "NODE 250/2\nAKA 2:250/99\nMAILPATH C:\\\\MAIL\n"
            "NODE 250/3\nAKA 2:250/99\nMAILPATH C:\\\\MAIL\n")
mkdir "$WORK/hand"
write_registry "$WORK/hand"
for n in 1 2 3; do
  printf "${hand_edits[$((n - 1))]}" >"$WORK/hand/tarno.ctl"
  "$LUMECK" -C "$WORK/hand" --print tarno.ctl >"$WORK/expected$n"
done

{
  echo '[nodes]'
  for n in 1 2 3; do echo "node$n lumeck_dir=$WORK/node$n"; done
  echo '[nodes:vars]'
  echo 'ansible_connection=local'
  echo "ansible_python_interpreter=$(command -v python3)"
} >"$WORK/hosts.ini"

play() {  # NAME [OPTION...]: runs the playbook; its output in $WORK/NAME.out, its recap in $recap
  local name=$1
  shift
  ansible-playbook -i "$WORK/hosts.ini" "$REPO/docs/examples/fleet.yml" "$@" >"$WORK/$name.out" 2>&1 ||
    fail "$name: ansible-playbook failed: $(tail -30 "$WORK/$name.out")"
  recap=$(sed -n '/^PLAY RECAP/,$p' "$WORK/$name.out" | grep '^node' | awk '{ print $1, $4, $6 }')
  echo "$name:"
  sed -n '/^PLAY RECAP/,$p' "$WORK/$name.out"
}
snapshot() { find "$WORK"/node? -type f -printf '%p %i %s %T@\n' | sort; }

before=$(snapshot)
play check --check --diff
[ "$recap" = "$(printf 'node1 changed=1 failed=0\nnode2 changed=1 failed=0\nnode3 changed=1 failed=0')" ] ||
  fail "check mode's recap: $recap"
grep -q '+MAILPATH C:\\\\MAIL' "$WORK/check.out" || fail "check mode shows no diff: $(cat "$WORK/check.out")"
[ "$(snapshot)" = "$before" ] || fail "check mode wrote something"

play first
[ "$recap" = "$(printf 'node1 changed=1 failed=0\nnode2 changed=1 failed=0\nnode3 changed=1 failed=0')" ] ||
  fail "the first run's recap: $recap"
for n in 1 2 3; do
  file=$WORK/node$n/${on_disk[$((n - 1))]}
  cmp -s "$file" "$WORK/expected$n" ||
    fail "node$n: $(od -c "$file" | head -20) --- as a hand edit leaves it --- $(od -c "$WORK/expected$n" | head -20)"
done

after=$(snapshot)
play second
[ "$recap" = "$(printf 'node1 changed=0 failed=0\nnode2 changed=0 failed=0\nnode3 changed=0 failed=0')" ] ||
  fail "the second run's recap: $recap"
[ "$(snapshot)" = "$after" ] || fail "the second run wrote something"
play check-again --check
[ "$recap" = "$(printf 'node1 changed=0 failed=0\nnode2 changed=0 failed=0\nnode3 changed=0 failed=0')" ] ||
  fail "check mode after the runs: $recap"
echo "fleet playbook: ok"
