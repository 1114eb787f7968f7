#!/usr/bin/env bash
# Plays a short game in a real X window, with keys and clicks that come through the X server, and judges what the
# player did by the variables that the game leaves in its file and by what it says on the console.
#
# Usage: real_window_test.sh PROGRAM FONT. The X display is free for the taking unless TARVELLINE_TEST_DISPLAY names
# one. Without Xvfb or xdotool the test is skipped (status 77).
set -euo pipefail

program=$1
font=$2
source "$(dirname "$0")/../support/x_session.sh"
need_tools Xvfb xdotool od
game=$work

# Each wait gets one thing from the player, and the answers land in the global variables from %200 on.
cat >"$game/0.txt" <<'SCRIPT'
*define
globalon
usewheel
game
*start
click
mov %200,1
getfunction
btnwait %201
TEXT_LINE
inc %202
btnwait %203
btnwait %204
mov %205,1
click
SCRIPT
# A line of text begins with a two-byte character: here "あ" in Shift_JIS, and a click wait.
LC_ALL=C sed -i "s/^TEXT_LINE\$/$(printf '\x82\xa0@')/" "$game/0.txt"

start_x_server

SDL_AUDIODRIVER=dummy timeout -s KILL 60 "$program" -r "$game" -f "$font" >"$game/console" 2>&1 &
player=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvelline$' | head -n 1) || fail "no window opened"
xdotool mousemove --window "$window" 200 200
xdotool windowfocus "$window" 2>/dev/null || true

act() {
  sleep 0.5
  xdotool "$@"
}
act click 1
act key F3
act key o
act click 4
act click 3
act keydown Shift_L
act key q
act keyup Shift_L

status=0
wait "$player" || status=$?
player=
[[ $status -eq 0 ]] || fail "the game ended with status $status"

variable() { od -An -t d4 -j "$1" -N 4 "$game/gloval.sav" | tr -d ' '; }
# Each variable takes its number and the 0 that ends its empty string.
expected=(1 -23 1 -2 -1 1)
for i in "${!expected[@]}"; do
  value=$(variable $((i * 5)))
  [[ $value == "${expected[$i]}" ]] || fail "%$((200 + i)) is $value, not ${expected[$i]}"
done
grep -q '^toggle draw one page flag to true$' "$game/console" || fail "the 'o' key was not told"
echo "passed"
