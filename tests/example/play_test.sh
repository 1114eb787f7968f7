#!/usr/bin/env bash
# Plays the example game in a real X window with keys and clicks from outside, as a player would: the title, the
# text, look-back, a choice, saving from the menu, quitting, starting again, loading, and on to the end. Then the
# same game packed, from a scrambled script and an archive. What it judges: pixels of the screen, the files that
# the game writes, its exit status and its console. It also weighs the game against a bare SDL window.
#
# Usage: play_test.sh PROGRAM PACK_GAME BARE_WINDOW EXAMPLE_SOURCE FONT SANITIZED
set -euo pipefail

program=$1
pack_game=$2
bare_window=$3
example=$4
font=$5
sanitized=$6
source "$(dirname "$0")/../support/x_session.sh"
need_tools Xvfb xdotool xwd iconv od

# The example as the build assembles it.
game=$work/loose
cp -r "$example/assets" "$game"
iconv -f UTF-8 -t CP932 "$example/story.txt" >"$game/0.txt"
cp "$font" "$game/default.ttf"
mkdir "$work/packed"
"$pack_game" "$game" "$work/packed" || fail "the game could not be packed"

start_x_server

# pixels X Y COUNT: the red, green and blue of COUNT pixels of the screen from there to the right, one a line.
pixels() {
  xwd -root -silent >"$work/screen.xwd"
  local size order bpp line colours
  read -r size < <(od -An -t u4 --endian=big -j 0 -N 4 "$work/screen.xwd")
  read -r order < <(od -An -t u4 --endian=big -j 28 -N 4 "$work/screen.xwd")
  read -r bpp line < <(od -An -t u4 --endian=big -j 44 -N 8 "$work/screen.xwd")
  read -r colours < <(od -An -t u4 --endian=big -j 76 -N 4 "$work/screen.xwd")
  od -An -v -t u1 -w$((bpp / 8)) -j $((size + colours * 12 + $2 * line + $1 * bpp / 8)) -N $(($3 * bpp / 8)) \
    "$work/screen.xwd" | awk -v lsb=$((order == 0)) '{ print lsb ? $3 " " $2 " " $1 : $(NF - 2) " " $(NF - 1) " " $NF }'
}

# seen X Y COUNT R G B: how many of those pixels are near that colour.
seen() {
  pixels "$1" "$2" "$3" | awk -v r="$4" -v g="$5" -v b="$6" \
    'function near(a, b) { return a - b <= 24 && b - a <= 24 } near($1, r) && near($2, g) && near($3, b) { n++ }
     END { print n + 0 }'
}

# looks X Y R G B: the screen is near that colour there.
looks() { (($(seen "$1" "$2" 1 "$3" "$4" "$5") == 1)); }

# until SECONDS COMMAND...: waits for the command to succeed.
until_true() {
  local tries=$(($1 * 5))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# What the game shows, by a pixel that tells each apart.
title_shown() { looks 126 352 69 67 112; }
window_shown() { looks 30 350 164 143 92; }
window_hidden() { ! window_shown; }
looking_back() { looks 599 353 135 143 199; }
not_looking_back() { ! looking_back; }
ended() { ! kill -0 "$player" 2>/dev/null; }
# The last line of the choice, in the colour of a choice that the pointer is not on.
choice_shown() { (($(seen 40 440 300 168 200 255) >= 10)); }

peak=0
launch() {
  SDL_AUDIODRIVER=dummy timeout -s KILL 600 "$program" -r "$1" >"$work/console" 2>&1 &
  player=$!
  until_true 30 title_shown || fail "no title screen in $1"
}
# The game runs as the child of timeout.
note_peak() {
  local game kb
  game=$(pgrep -P "$player") || return 0
  kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game/status" 2>/dev/null) || return 0
  ((${kb:-0} > peak)) && peak=$kb
  return 0
}
finish() {
  local status=0
  wait "$player" || status=$?
  player=
  ((status == 0)) || fail "the game ended with status $status"
  cat "$work/console" >>"$work/consoles"
}
at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click "${3:-1}"
  sleep 0.7
}
yes_please() { at 245 268; }

# Return until the game ends by itself.
read_to_the_end() {
  for _ in $(seq 120); do
    ended && return 0
    note_peak
    xdotool key Return
    sleep 0.5
  done
  fail "the story did not end"
}

# The story from the title: 's' skips to the choice, where the wheel looks back and a right click comes back.
play_to_the_choice() {
  at 210 352
  until_true 30 window_shown || fail "the story did not begin"
  # The key s acts in a click wait, and the first line takes a moment to appear.
  sleep 3
  xdotool key s
  until_true 5 grep -q '^toggle skip to true$' "$work/console" || fail "the key s did not start skipping"
  until_true 60 choice_shown || fail "the skip did not stop at the choice"
  at 300 200 4
  until_true 5 looking_back || fail "the wheel did not look back"
  at 300 200 3
  until_true 5 not_looking_back || fail "a right click did not end the look-back"
  at 180 440
  sleep 1
  xdotool key Return
  sleep 1
}

# From the menu: save in the first slot, then quit.
save_and_quit() {
  at 300 200 3
  until_true 5 window_hidden || fail "a right click did not open the menu"
  at 300 115
  at 150 185
  yes_please
  until_true 5 test -s "$1/save1.dat" || fail "the menu did not save"
  at 300 200 3
  at 300 352
  yes_please
  until_true 10 ended || fail "the menu did not end the game"
  finish
}

load_from_the_title() {
  at 210 394
  at 150 185
  yes_please
  until_true 10 window_shown || fail "the saved game did not come back"
}

launch "$game"
play_to_the_choice
save_and_quit "$game"
[[ -s $game/envdata ]] || fail "no settings file"

launch "$game"
load_from_the_title
read_to_the_end
finish

launch "$work/packed"
play_to_the_choice
read_to_the_end
finish

if grep -E "can't (find|load)" "$work/consoles"; then fail "a file of the game was missing"; fi

floor=$(SDL_AUDIODRIVER=dummy "$bare_window") || fail "the bare window did not open"
((peak > 0)) || fail "the game's peak resident size could not be read"
echo "peak resident size: the game $((peak / 1024)) MB, a bare SDL window $((floor / 1024)) MB"
if ((sanitized == 0 && peak - floor > 30 * 1024)); then fail "the game takes more than 30 MB over the bare window"; fi
echo "passed"
