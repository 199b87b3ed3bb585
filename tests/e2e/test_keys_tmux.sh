# Keys sent by tmux (send-keys) to a program under each TERM tmux is run with, and in LANG=C:
# every key the program uses gives its code.
source "$(dirname "$0")/matrix_lib.sh"

for term in tmux-256color screen-256color screen xterm-256color linux vt100; do
  tmux_keys "$term" C.UTF-8
done
tmux_keys screen C
tmux_keys xterm-256color C
tmux_keys vt100 C
echo "keys in tmux: ok"
