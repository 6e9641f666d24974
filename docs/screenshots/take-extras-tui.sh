#!/usr/bin/env bash
# The text terminal's pictures of hard mode, the summary's result, the archive, the statistics and
# the pieces by name: a hard daily is played through the driver on a scratch folder, then the game
# runs in an 80 x 30 tmux pane on the same folder and is driven by typed commands and the focus.
# Usage: docs/screenshots/take-extras-tui.sh [path/to/keyloom]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/keyloom}
data=$(mktemp -d)
server="keyloom-extras-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$data"' EXIT
printf 'frames 2\ntap SettingsButton\nwait 1\ntap HardModeToggle\nframes 1\ntap CloseButton\nwait 1\ntap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\ntype crane\nkey Return\nwait 0.5\ntype bread\nkey Return\nwait 0.5\ntype rehab\nkey Return\nwait 15\nquit\n' |
  "$game" --headless --seed 7 --today 2026-03-01 --data-dir "$data" >/dev/null 2>&1
shot() {
  sleep 2
  tmux -L "$server" capture-pane -p -t game >"$here/tui-extras-$1.txt"
  tmux -L "$server" capture-pane -e -p -t game | /usr/bin/python3 "$here/../../tools/tui-picture" - "$here/tui-extras-$1.png" 80
}
keys() { tmux -L "$server" send-keys -t game "$@"; sleep 0.4; }
typed() { keys -l "$1"; keys Enter; }
run() {
  tmux -L "$server" kill-server 2>/dev/null || true
  tmux -L "$server" new-session -d -s game -x 80 -y 30 "COLORTERM=truecolor $game --tui --today $1 --data-dir $data"
  sleep 3
}
run 2026-03-01
typed config; shot settings-hard
keys Escape; typed daily; shot summary-result
keys Tab; keys Tab; keys Enter; shot archive
typed stats; shot stats-hard
typed ls; shot collection-names
keys Tab; keys Tab; keys Tab; keys Enter; shot piece-detail
# The next day's daily, hard too: SLATE finds S in place, PIOUS leaves it out.
run 2026-03-02
typed daily; sleep 2; typed slate; sleep 1; typed pious; sleep 0.3; shot hard-refusal
