#!/bin/sh
# The game run headless with simulation files: sdk_config_run.sh GAME WORK_DIR.
# A file that cannot be used is refused with its field named and exit code 2 before the data
# folder is touched; a usable one changes what the online start-up chain does and logs.
set -eu
game="$1"; work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A data folder from an earlier run, which a refused start must leave exactly as it is.
mkdir -p "$work/kept"
printf '{"kept":1}' > "$work/kept/prefs.json"

refused() {  # what, file text, text the error must contain
  printf '%s' "$2" > "$work/bad.json"
  for data in "$work/fresh" "$work/kept"; do
    set +e
    "$game" --headless --seconds 1 --data-dir "$data" --sdk-config "$work/bad.json" \
      2> "$work/err.txt"
    rc=$?
    set -e
    [ "$rc" = 2 ] || fail "$1: exit code $rc, expected 2"
    grep -qF "$3" "$work/err.txt" || fail "$1: the error does not name '$3': $(cat "$work/err.txt")"
  done
  [ ! -e "$work/fresh" ] || fail "$1: a data folder was created"
  [ "$(ls "$work/kept")" = "prefs.json" ] || fail "$1: files were added to the data folder"
  [ "$(cat "$work/kept/prefs.json")" = '{"kept":1}' ] || fail "$1: the saved data changed"
}
refused "not JSON" '{"interstitial": ' 'not valid JSON'
refused "wrong type" '{"interstitial": {"fill": "yes"}}' 'interstitial.fill: expected true or false'
refused "out of range" '{"rewarded": {"failFirstLoads": 4294967297}}' 'rewarded.failFirstLoads'
refused "zero duration" '{"appOpen": {"duration": 0}}' 'appOpen.duration'
refused "negative latency" '{"consent": {"latency": -1}}' 'consent.latency'
refused "unknown key" '{"remote": {"fetchh": "failure"}}' 'remote.fetchh: unknown key'

run() {  # name, extra options...
  name="$1"; shift
  "$game" --headless --seconds 6 --data-dir "$work/$name" "$@" 2> "$work/$name.log" ||
    fail "$name: the run failed: $(tail -n 5 "$work/$name.log")"
}
has() { grep -qF "$2" "$work/$1.log" || fail "$1: no line '$2' in its log"; }
lacks() { ! grep -qF "$2" "$work/$1.log" || fail "$1: unexpected line '$2' in its log"; }

# With the defaults the chain fetches, gathers consent and starts the ad SDKs.
run defaults
has defaults 'Fetch completed successfully!'
has defaults '============================ FETCH DATA'
has defaults '=====Mediation SDK is ready'

# A failing fetch stops the chain there: no consent step, no ad SDK.
printf '{"remote": {"fetch": "failure"}}' > "$work/fetch_fails.json"
run fetch_fails --sdk-config "$work/fetch_fails.json"
has fetch_fails 'Fetch failed for unknown reason'
lacks fetch_fails 'FETCH DATA'
lacks fetch_fails 'Mediation SDK is ready'

# Offline from the start: the simulated network is logged as such.
printf '{"network": {"reachability": "none", "changes": [{"at": 3, "reachability": "local"}]}}' \
  > "$work/offline.json"
run offline --sdk-config "$work/offline.json"
has offline 'Simulated network: none'
has offline 'Simulated network: local'
echo "sdk config runs passed"
