# Keys as xterm, the Linux console and a vt100 send them, byte for byte, in a pseudo-terminal
# of the test's own, in a UTF-8 locale and in LANG=C: every key gives its code.
source "$(dirname "$0")/matrix_lib.sh"

for locale in C.UTF-8 C; do
  pty_keys xterm-256color "$locale" '^?' XTERM_BYTES
  pty_keys linux "$locale" '^?' LINUX_BYTES
  pty_keys vt100 "$locale" '^?' VT100_BYTES
done
# A vt100 whose erase character is its BACKSPACE key: then DELETE is Ctrl+Backspace.
VT100_ERASE_H=('\x08 8 BACKSPACE(Backspace)' '\x7f 127 DELETE(Ctrl+Backspace)')
pty_keys vt100 C '^H' VT100_ERASE_H
echo "keys in a pty: ok"
