#!/bin/bash
# Runs the release game under a private Xvfb screen, as a player would, and
# reports the share of one CPU core it takes in three quiet states: the main
# screen, the New Game dialog and a human's turn with nothing laid. It only
# reports; nothing here passes or fails on a number.
#
#   bench/idle_cpu.sh [seconds per state (10)] [seconds for the opening (30)]
#
# LEXIDOME_BIN names another build's bin folder (default build/bin).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${LEXIDOME_BIN:-$ROOT/build/bin}"
MEASURE="${1:-10}"
OPENING="${2:-30}"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is not installed" >&2; exit 2; }
done
[ -x "$BIN/lexidome" ] || { echo "idle_cpu: no $BIN/lexidome (build the release first)" >&2; exit 2; }

WORK="$(mktemp -d)"
DISPLAY_NUM=$(( 200 + $$ % 700 ))
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb ":$DISPLAY_NUM" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
sleep 1
export DISPLAY=":$DISPLAY_NUM"

# A remembered fast drive: no speed test, the animated opening.
printf f > "$WORK/lxdcfg.dat"
(cd "$WORK" && LEXIDOME_WINDOWED=1 exec "$BIN/lexidome" >"$WORK/out.log" 2>&1) &
GAME_PID=$!

HZ=$(getconf CLK_TCK)

# User and system time of the game so far, in clock ticks.
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$GAME_PID/stat")"
  stat="${stat##*) }"  # the fields after the command name
  set -- $stat
  echo $(( ${12} + ${13} ))
}

measure() {
  local name="$1" t0 t1 w0 w1
  t0=$(cpu_ticks); w0=$(date +%s%N)
  sleep "$MEASURE"
  t1=$(cpu_ticks); w1=$(date +%s%N)
  awk -v n="$name" -v c=$(( t1 - t0 )) -v hz="$HZ" -v w=$(( w1 - w0 )) \
    'BEGIN { printf "%-28s %6.1f%% of one core\n", n, 100 * c / hz / (w / 1e9) }'
}

sleep "$OPENING"
xdotool mousemove 500 400
sleep 1
measure "main screen"
xdotool key alt+n
sleep 2
measure "New Game dialog"
xdotool key Return
sleep 6
measure "human to play, nothing laid"
