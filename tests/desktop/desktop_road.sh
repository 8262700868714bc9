#!/usr/bin/env bash
# The desktop window played as a person plays it: a virtual X server, the game in its window on a
# fresh data folder, the mouse and the keys worked by xdotool, pictures taken by the game and by
# ImageMagick: the first run into the jelly game, then the bubble tea game's first step. Skipped
# (exit 0, with a message) only when no X server can be started.
#   desktop_road.sh [GAME]        GAME defaults to build/release/app/snackstream
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/release/app/snackstream}

# What the road clicks, found by name in the game's `dump` lines. Update these when the screens
# they name change.
ad_close=AdCloseButton         # the close button of the start-up app-open ad
language='LanguageCell(Clone)' # the first run's language choice, then its confirm button
confirm=LanguageConfirmButton
live=LiveButton                # the home's way into a game (the first one skips the mode choice)
play=PlayButton                # the stream preparation's Play, usable once the order is in
scene=Jelly                    # the scene Play opens
ad_shown_at=10                 # run time by which the ad's close button shows (simulated clock)
picture_at=4                   # the fixed moment of the picture: the loading screen, still animating

fail() {
  echo "desktop road: FAILED: $*" >&2
  [ -f "$work/window.log" ] && tail -n 20 "$work/window.log" >&2
  exit 1
}
for tool in Xvfb xdotool import convert compare identify; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
[ -x "$game" ] || fail "no game at $game (scripts/build release)"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${DESKTOP_ROAD_KEEP:-}" ] && echo "desktop road: kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for a command to succeed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
count() { grep -c -F -- "$1" "$2" 2>/dev/null || true; }

# ---- the X server: tall enough for a window at the full reference size ----
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x2048x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
# Up, or gone: no point waiting for a server that has exited.
server_settled() { test -s "$work/display" || ! kill -0 "$xvfb_pid" 2>/dev/null; }
if ! wait_for 10 server_settled || ! test -s "$work/display"; then
  echo "desktop road: SKIPPED: no X server could be started: $(tail -n 3 "$work/xvfb.log")"
  exit 0
fi
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy  # the machine may have no sound card
xdotool mousemove 1279 2047                       # away from where the window opens

# ---- the same road headless: the reference picture and every rectangle the road needs ----
# Each dump holds the rectangles of what the window road clicks next.
cat >"$work/headless.txt" <<EOF
at 10 expect-scene Home
at 10 dump
at 10.5 tap-object $language
at 11 dump
at 11.5 tap-object $confirm
at 12 dump
at 12.5 tap-object $live
at 15.5 dump
at 16 tap-object $play
at 18 expect-scene $scene
EOF
"$game" --headless --seconds 20 --data-dir "$work/headless" --script "$work/headless.txt" \
  --screenshot "$work/headless.png" --screenshot-at "$picture_at" \
  --log-file "$work/headless.log" 2>/dev/null || fail "the headless road failed (exit $?)"

# rect NAME LOG SECONDS: "x y w h active interactable" of NAME in the dump made at SECONDS.
rect() {
  awk -v name="$1" -v at="dump at $(printf '%.2f' "$3") s," '
    index($0, at) { inside = 1; next }
    /\] dump at / { inside = 0 }
    inside && (index($0, "/" name " x=") || index($0, "dump: " name " x=")) {
      for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      print v["x"], v["y"], v["w"], v["h"], v["active"], v["interactable"]; exit
    }' "$2"
}

# ---- the window ----
printf 'at %s dump\n' "$ad_shown_at" >"$work/window.txt"
"$game" --simulated-clock --data-dir "$work/window" --script "$work/window.txt" \
  --screenshot "$work/window.png" --screenshot-at "$picture_at" --log-file "$work/window.log" \
  2>/dev/null &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1) ||
  fail "no window appeared"
grep -q "running headless" "$work/window.log" && fail "the game ran headless"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 540x960 ] || fail "the window opened at $geometry, not 540x960"

size() {
  xdotool windowsize "$wid" "$1" "$2"
  width=$1 height=$2
}
# A click at the centre of a reference rectangle, mapped as the window shows the picture:
# scaled uniformly to fit, centred between bars.
click_ref() {
  local x y
  read -r x y < <(awk -v W="$width" -v H="$height" -v cx="$1" -v cy="$2" 'BEGIN {
    s = W / 1080 < H / 1920 ? W / 1080 : H / 1920
    w = int(1080 * s + 0.5); h = int(1920 * s + 0.5)
    printf "%d %d\n", int((W - w) / 2) + cx * w / 1080, int((H - h) / 2) + cy * h / 1920 }')
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
click_object() {  # NAME LOG SECONDS
  local r x y w h active interactable
  r=$(rect "$1" "$2" "$3")
  [ -n "$r" ] || fail "$1 is not in the dump at $3 s"
  read -r x y w h active interactable <<<"$r"
  [ "$active $interactable" = "1 1" ] || fail "$1 cannot be tapped at $3 s: $r"
  click_ref $((x + w / 2)) $((y + h / 2))
}
activations() { count "scene activated: $1" "$work/window.log"; }
activated() { [ "$(activations "$1")" = "$2" ]; }  # SCENE TIMES

# The picture at the fixed moment, with the window at the full reference size so both render
# paths draw the same pixels.
xdotool windowmove "$wid" 0 0
size 1080 1920
wait_for 30 test -s "$work/window.png" || fail "the window took no picture at $picture_at s"
[ "$(identify -format '%wx%h' "$work/window.png")" = 1080x1920 ] ||
  fail "the window was $(identify -format '%wx%h' "$work/window.png") at the picture's moment"
convert "$work/headless.png" -resize "1080x1920!" "$work/headless_scaled.png"
# The same pixels, give or take rounding (a colour distance of 1 %).
off=$(compare -metric AE -fuzz 1% "$work/window.png" "$work/headless_scaled.png" null: 2>&1) || true
[ "$off" = 0 ] || fail "$off pixels of the window's picture differ from the headless one"

# The default size: the start-up ad's close button, the language, and the way into the first game.
size 540 960
dumped() { grep -q "dump at $(printf '%.2f' "$1") s" "$work/window.log"; }  # SECONDS
wait_for 60 dumped "$ad_shown_at" ||
  fail "no dump at $ad_shown_at s"
[ "$(activations Home)" = 1 ] || fail "the home did not open"
click_object "$ad_close" "$work/window.log" "$ad_shown_at"
sleep 1
click_object "$language" "$work/headless.log" 10
wait_for 10 grep -q "current language = English" "$work/window.log" || fail "$language chose nothing"
click_object "$confirm" "$work/headless.log" 11
sleep 1
click_object "$live" "$work/headless.log" 12

# 800 x 700: the picture keeps its proportions between bars (394 x 700 at x 203), and clicks
# still land.
size 800 700
column_max() { convert "$work/resized.png" -crop "$1x700+$2+0" -colorspace Gray -format '%[max]' info:; }
letterboxed() {
  import -window "$wid" "$work/resized.png" &&
    [ "$(identify -format '%wx%h' "$work/resized.png")" = 800x700 ] &&
    [ "$(column_max 203 0)" = 0 ] && [ "$(column_max 203 597)" = 0 ] &&
    [ "$(column_max 1 203)" != 0 ] && [ "$(column_max 1 596)" != 0 ]
}
wait_for 5 letterboxed || fail "the window at 800x700 does not show the picture between bars"
sleep 3  # the viewer's order comes in
read -r x y w h _ <<<"$(rect "$play" "$work/headless.log" 15.5)"
# The left bar beside Play: a stretched mapping would hit it.
xdotool mousemove --window "$wid" 100 $(((y + h / 2) * 700 / 1920)) click 1
sleep 2
[ "$(activations "$scene")" = 0 ] || fail "a click on a bar hit $play"
# Play takes taps once the viewer's order is in, a couple of seconds after the popup opens.
played() {  # DUMP_SECONDS TIMES
  click_object "$play" "$work/headless.log" "$1"
  wait_for 2 activated "$scene" "$2"
}
wait_for 30 played 15.5 1 || fail "$play missed at 800x700"
# Escape is the back key: nothing here takes it, and it must neither quit nor leave the scene.
# There is nothing to wait for: give a wrong scene change the time a load takes.
xdotool key Escape
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "Escape ended the game"
[ "$(activations Home)" = 1 ] || fail "Escape left $scene"

# TERM, as closing the window does: the quit sequence runs (exit 0) and saves what changed, a
# record that did not change since it was last written being left as it is; none is lost.
# quit WHAT: sends TERM and sets rc to the game's exit code.
quit() {
  kill -TERM "$game_pid"
  game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
  wait_for 20 game_gone || fail "$1 did not quit on TERM"
  rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
}
before=$(cd "$work/window/Save" && find . -type f | sort)
quit "the game"
[ $rc = 0 ] || fail "the game exited $rc"
after=$(cd "$work/window/Save" && find . -type f | sort)
[ -n "$after" ] || fail "no records in the data folder"
for record in $before; do
  [ -f "$work/window/Save/$record" ] || fail "lost on quit: $record"
done
records=$(find "$work/window/Save" -type f | wc -l)
[ -f "$work/window/Save/DataUser" ] || fail "the user record was not saved"

# ---- a cooking game in the window: the bubble tea's strip and Next worked with the mouse ----
cat >"$work/tea_headless.txt" <<EOF
at 10 dump
at 10.5 tap-object ItemCell0
at 12 dump
at 12.5 tap-object NextButton
at 14 expect-text Pour the first drink
EOF
"$game" --headless --seconds 15 --data-dir "$work/tea_headless" --start-scene BubbleTeaGame \
  --script "$work/tea_headless.txt" --log-file "$work/tea_headless.log" 2>/dev/null ||
  fail "the headless bubble tea road failed (exit $?)"
# The window's own script checks where the clicks led; its dumps tell the road how far the
# simulated clock has come.
cat >"$work/tea_window.txt" <<EOF
at $ad_shown_at dump
at 12 dump
at 20 expect-text Pour the first drink
at 20.5 dump
EOF
"$game" --simulated-clock --data-dir "$work/tea_window" --start-scene BubbleTeaGame \
  --script "$work/tea_window.txt" --log-file "$work/window.log" 2>/dev/null &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1) ||
  fail "no bubble tea window appeared"
width=540 height=960
wait_for 60 dumped "$ad_shown_at" || fail "no dump at $ad_shown_at s in the bubble tea window"
click_object "$ad_close" "$work/window.log" "$ad_shown_at"
sleep 0.5
click_object ItemCell0 "$work/tea_headless.log" 10
wait_for 30 dumped 12 || fail "no dump at 12 s in the bubble tea window"
click_object NextButton "$work/tea_headless.log" 12
wait_for 30 dumped 20.5 || fail "the bubble tea window did not reach 20.5 s"
quit "the bubble tea window"
# Exit 1 is a failed check of the window's script: the clicks did not lead to the next step.
[ $rc = 0 ] || fail "the bubble tea window exited $rc (the cup and Next clicks did not land)"

echo "desktop road: passed ($records records saved on quit; the bubble tea played with the mouse)"
