#!/usr/bin/env bash
# The executable as a newcomer meets it: a healthy run is quiet, each broken installation exits 1
# with one line naming what is missing, and doges.log has a header, times and a size bound.
# usage: installation_test.sh DOGES ASSETS_DIR
set -uo pipefail
doges="$1"
assets="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: runs the game with the output in $work/NAME.out, the exit code in $rc.
run() {
  local name="$1"; shift
  "$doges" "$@" >"$work/$name.out" 2>&1
  rc=$?
}
# expect_one_line NAME TEXT: exit 1 and exactly one line of output, which contains TEXT.
expect_one_line() {
  local lines; lines=$(wc -l <"$work/$1.out")
  [ "$rc" -eq 1 ] || fail "$1: exit $rc, not 1"
  [ "$lines" -eq 1 ] || fail "$1: $lines lines of output, not 1: $(cat "$work/$1.out")"
  grep -qF -- "$2" "$work/$1.out" || fail "$1: '$2' not in: $(cat "$work/$1.out")"
}
# An assets folder of links to the real bundles, with one of them left out.
assets_without() {
  local dir="$work/assets_$1"
  mkdir -p "$dir"
  for entry in "$assets"/*; do
    [ "$(basename "$entry")" = "$1" ] || ln -s "$entry" "$dir/"
  done
  echo "$dir"
}

# A healthy run prints nothing and exits 0.
run healthy --headless --seconds 5 --fixed-dt 0.05 --data-dir "$work/healthy"
[ "$rc" -eq 0 ] || fail "healthy run: exit $rc"
[ ! -s "$work/healthy.out" ] || fail "healthy run printed: $(head -5 "$work/healthy.out")"
log="$work/healthy/doges.log"
head -1 "$log" | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\.[0-9]{3} \[info\] doges [0-9.]+ run started; command line: .*--seconds 5 --fixed-dt 0.05 --data-dir .*; data folder: /' ||
  fail "no run header: $(head -1 "$log")"
grep -qvE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\.[0-9]{3} \[(info|warning|error)\] ' "$log" &&
  fail "a log line without its time: $(grep -vE '^[0-9]{4}-' "$log" | head -1)"
# The game's own diagnostic lines stay in the log, with their levels.
grep -q '\[error\] FeatureTip = 0' "$log" || fail "the log lost the game's diagnostic lines"

# --verbose shows the log lines on the terminal as well.
run verbose --headless --frames 3 --data-dir "$work/verbose" --verbose
[ "$rc" -eq 0 ] && grep -q '^\[info\] ' "$work/verbose.out" || fail "--verbose showed nothing"

# A failure the player must act on still reaches the terminal: progress that cannot be kept.
mkdir -p "$work/d_prefs/prefs.sqlite3"
run prefs --headless --frames 3 --data-dir "$work/d_prefs"
grep -q "kept in memory only" "$work/prefs.out" || fail "an unusable preference file was not shown"

# A second run appends with its own header; a full log is moved aside to doges.log.1.
run again --headless --frames 3 --data-dir "$work/healthy"
[ "$(grep -c 'run started' "$log")" -eq 2 ] || fail "the second run has no header of its own"
head -c 2100000 /dev/zero | tr '\0' 'x' >"$log"
run rotated --headless --frames 3 --data-dir "$work/healthy"
[ "$(stat -c %s "$log.1" 2>/dev/null || echo 0)" -ge 2000000 ] || fail "a full log was not moved aside"
[ "$(stat -c %s "$log")" -lt 100000 ] && head -1 "$log" | grep -q 'run started' ||
  fail "the log after moving aside does not start with this run"

# Each missing bundle is one line naming it, also those whose templates are compiled in.
for bundle in ui city house table dogesprite; do
  run "no_$bundle" --headless --frames 3 --data-dir "$work/d_$bundle" --assets "$(assets_without "$bundle")"
  expect_one_line "no_$bundle" "/$bundle"
done
# A missing art file of a bundle whose folder is there.
dir="$work/assets_file"
mkdir -p "$dir"
for entry in "$assets"/*; do [ "$(basename "$entry")" = house ] || ln -s "$entry" "$dir/"; done
mkdir "$dir/house" && for f in "$assets"/house/*; do ln -s "$f" "$dir/house/"; done
rm "$dir/house/$(ls "$dir/house" | head -1)"
run no_art_file --headless --frames 3 --data-dir "$work/d_file" --assets "$dir"
expect_one_line no_art_file "$dir/house/"

# A missing font file names the font and the Debian package that installs it.
dir="$(assets_without font)"
mkdir -p "$dir/font"
sed 's#/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf#/nonexistent/Comfortaa-Bold.ttf#' \
  "$assets/font/fonts.json" >"$dir/font/fonts.json"
run no_font --headless --frames 3 --data-dir "$work/d_font" --assets "$dir"
expect_one_line no_font "/nonexistent/Comfortaa-Bold.ttf"
grep -q "fonts-comfortaa" "$work/no_font.out" || fail "no_font: the package is not named"

# A window without a display: one exact line, exit 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$doges" --frames 3 --data-dir "$work/d_window" \
  >"$work/no_display.out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "no display: exit $rc"
[ "$(cat "$work/no_display.out")" = "doges: no display; use --headless, or run it under xvfb-run" ] ||
  fail "no display: $(cat "$work/no_display.out")"

[ "$failures" -eq 0 ] && echo "installation checks passed"
exit $((failures > 0))
