#!/bin/sh
# Runs one road script headless on a fresh data folder: run_flow.sh GAME SCRIPT DATA_DIR.
# Header lines of the script may shape the run:
#   # flow-args: --start-scene BubbleTeaGame --seconds 90   extra options (default --seconds 30)
#   # flow-before: other_road.txt                          a road played first on the same folder
#   # flow-data: lead_in                                   start from the saved state in
#                                                            data/lead_in/ (see data/make_fixtures.py)
#   # flow-sdk: no_rewarded.json                           the simulated SDKs set up by
#                                                            data/no_rewarded.json (--sdk-config)
set -eu
game="$1"; script="$2"; data="$3"
dir=$(dirname "$script")
rm -rf "$data"
state=$(sed -n 's/^# flow-data: *//p' "$script" | head -n 1)
if [ -n "$state" ]; then
  mkdir -p "$data"
  cp -R "$dir/data/$state/." "$data/"
fi
run() {
  args=$(sed -n 's/^# flow-args: *//p' "$1" | head -n 1)
  case " $args " in *" --seconds "*) ;; *) args="--seconds 30 $args" ;; esac
  sdk=$(sed -n 's/^# flow-sdk: *//p' "$1" | head -n 1)
  [ -z "$sdk" ] || args="$args --sdk-config $dir/data/$sdk"
  # shellcheck disable=SC2086
  "$game" --headless --data-dir "$data" $args --script "$1"
}
for before in $(sed -n 's/^# flow-before: *//p' "$script"); do
  run "$dir/$before"
done
run "$script"
