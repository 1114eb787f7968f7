# Sourced by the tests that play the program in a real X window. It makes $work, a folder that lasts as long as the
# test, gives fail and the clean-up, and start_x_server starts one on the display that TARVELLINE_TEST_DISPLAY names or on
# one that is free. The program under test runs under timeout with the id of that in $player, its console in
# $work/console.
# Without the tools given to need_tools, the test is skipped (status 77).

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "no $tool here"; exit 77; }
  done
}

work=$(mktemp -d)
server=
player=
# It runs on every exit, after a failure too, when the processes that it ends may be gone already: a kill that finds
# none must not stop it before the X server is ended, which would hold the test's output open.
cleanup() {
  set +e
  if [[ -n $player ]]; then
    # timeout passes on no SIGKILL, so its child goes first.
    pkill -KILL -P "$player" 2>/dev/null
    kill -KILL "$player" 2>/dev/null
  fi
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- console"; cat "$work/console" 2>/dev/null || true
  exit 1
}

start_x_server() {
  # Without -noreset the server starts afresh whenever its last client leaves, and a client that connects just then
  # can be dropped. The program opens the display right after the check below has left it, and SDL opens it twice
  # as it starts, so it could fail to open the display at all.
  local display options=(-screen 0 800x600x24 -nolisten tcp -noreset)
  if [[ -n ${TARVELLINE_TEST_DISPLAY:-} ]]; then
    display=$TARVELLINE_TEST_DISPLAY
    Xvfb "$display" "${options[@]}" 2>/dev/null &
    server=$!
  else
    Xvfb -displayfd 3 "${options[@]}" 3>"$work/display" 2>/dev/null &
    server=$!
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
    display=:$(cat "$work/display")
  fi
  [[ $display != : ]] || fail "no X server"
  export DISPLAY=$display
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && return; sleep 0.1; done
  fail "no X server on $display"
}
