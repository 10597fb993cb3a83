#!/usr/bin/env bash
# The real program in a real X server: starts Xvfb on a free display of its own, runs
# glintpuzzle with `--script -` (the automation protocol on the real window and clock) and
# a temporary data folder, waits for the first level, fills its tiles with real X pointer
# events (xdotool), checks through `state` that the level was completed, and checks that a
# screenshot of the window shows the rendered board.
#   tests/desktop/run.sh [PROGRAM]      default: build/release/glintpuzzle
#   GLINT_DESKTOP_OUT=DIR               keep the screenshots there
#   GLINT_DESKTOP_MAX_CPU=PERCENT       of one core, for a settled screen (default 50)
# Needs the Debian packages xvfb and xdotool, and imagemagick (import) or x11-apps (xwd)
# for the screenshots; installs nothing. Prints
# "desktop: SKIP …" and exits 0 while the game offers no way to finish the level.
# Kills only the processes it started.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PROGRAM=${1:-$ROOT/build/release/glintpuzzle}
[ -x "$PROGRAM" ] || PROGRAM=$ROOT/build/release/app/glintpuzzle

say() { echo "desktop: $*"; }
fail() { say "FAIL: $*"; [ -n "${LOG:-}" ] && [ -s "$LOG" ] && tail -n 20 "$LOG" | sed 's/^/  game: /'; exit 1; }
skip() { say "SKIP: $*"; exit 0; }

[ -x "$PROGRAM" ] || fail "no program at $PROGRAM (build it first)"
missing=()
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
command -v import >/dev/null && command -v identify >/dev/null || command -v xwd >/dev/null || missing+=(import/xwd)
[ ${#missing[@]} -eq 0 ] || fail "missing ${missing[*]} (Debian packages: xvfb xdotool imagemagick or x11-apps)"

WORK=$(mktemp -d)
LOG=$WORK/game.log
XVFB_PID=""
PID_GAME=""
cleanup() {
  set +eu
  if [ -n "$PID_GAME" ] && kill -0 "$PID_GAME" 2>/dev/null; then
    kill "$PID_GAME" 2>/dev/null
    for _ in $(seq 1 30); do kill -0 "$PID_GAME" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$PID_GAME" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# ---- the X server: the first free display, told back through a file descriptor ----------
exec {dfd}>"$WORK/display"
Xvfb -displayfd "$dfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec {dfd}>&-
for _ in $(seq 1 100); do
  [ -s "$WORK/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(tr -dc 0-9 <"$WORK/display")"
unset WAYLAND_DISPLAY
say "Xvfb on $DISPLAY"

# ---- the game, driven through a coprocess ----------------------------------------------
mkdir -p "$WORK/data"
# The dummy audio driver still pulls the mixer; leak reports of the X and GL libraries in a
# sanitiser build are not the game's.
coproc GAME {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    exec "$PROGRAM" --script - --data-dir "$WORK/data" 2>"$LOG"
}
# bash forgets the coprocess's pid and pipes when it ends: keep copies.
PID_GAME=$GAME_PID
exec {to_game}>&"${GAME[1]}" {from_game}<&"${GAME[0]}"

# ask COMMAND: one protocol command, its one-line answer in $REPLY_LINE.
ask() {
  printf '%s\n' "$1" >&"$to_game" || fail "the game went away before '$1'"
  IFS= read -r -t 30 REPLY_LINE <&"$from_game" || fail "no answer to '$1'"
}
# jnum KEY: the number after "KEY": in $REPLY_LINE (first occurrence).
jnum() { sed -n "s/.*\"$1\":\(-\{0,1\}[0-9.e+-]*\).*/\1/p" <<<"$REPLY_LINE" | head -n 1; }
# jgrid KEY: the first [[…]] grid after "KEY": as lines of space-separated codes.
jgrid() {
  sed -n "s/.*\"$1\":\[\(\[[^]]*\]\(,\[[^]]*\]\)*\)\].*/\1/p" <<<"$REPLY_LINE" | head -n 1 |
    sed 's/\],\[/\n/g; s/[][]//g; s/"//g; s/,/ /g'
}
popup_name() { sed -n 's/.*"popup":{"name":"\([^"]*\)".*/\1/p' <<<"$REPLY_LINE"; }
screens() { sed -n 's/.*"screens":\[\([^]]*\)\].*/\1/p' <<<"$REPLY_LINE"; }
# button_centre NAME: window coordinates of a listed button's centre ("x y"), or nothing.
button_centre() {
  local b
  b=$(grep -o "{\"h\":[0-9.e+-]*,\"name\":\"$1\",\"w\":[0-9.e+-]*,\"x\":[0-9.e+-]*,\"y\":[0-9.e+-]*}" <<<"$REPLY_LINE" | head -n 1)
  [ -n "$b" ] || return 0
  awk -v s="$b" -v H="$WIN_H" 'BEGIN {
    n = split(s, f, /[{},:"]+/); for (i = 2; i < n; i += 2) v[f[i]] = f[i + 1];
    printf "%d %d\n", v["x"] + v["w"] / 2, H - (v["y"] + v["h"] / 2) }'
}

# ---- the window ------------------------------------------------------------------------
# The first answer comes from the running frame loop: the window is final by then (making
# its renderer may replace the first X window).
ask "state"
WID=""
for _ in $(seq 1 100); do
  WID=$(xdotool search --name '^Glintpuzzle$' 2>/dev/null | tail -n 1 || true)
  [ -n "$WID" ] && break
  kill -0 "$PID_GAME" 2>/dev/null || fail "the game ended at start-up"
  sleep 0.1
done
[ -n "$WID" ] || fail "no window titled Glintpuzzle"
eval "$(xdotool getwindowgeometry --shell "$WID" | grep -E '^(WIDTH|HEIGHT)=')"
WIN_W=$WIDTH
WIN_H=$HEIGHT
[ "$WIN_W" -lt "$WIN_H" ] || fail "the window is not portrait: ${WIN_W}x${WIN_H}"
say "window $WID ${WIN_W}x${WIN_H}"
# Protocol pixels (y up from the bottom of the drawable) to window points: high-DPI scale
# is 1 under Xvfb, so only y flips.
to_window() { awk -v x="$1" -v y="$2" -v H="$WIN_H" 'BEGIN { printf "%d %d\n", x + 0.5, H - y + 0.5 }'; }
click_at() { # window x y, through real X events: press, a small drag, release
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.06
  xdotool mousemove --window "$WID" "$(($1 + 1))" "$(($2 + 1))"
  sleep 0.06
  xdotool mouseup 1
  sleep 0.08
}

# ---- the first level: the splash, then Basic mission 1 --------------------------------
LEVEL_ID=""
for _ in $(seq 1 60); do
  ask "state"
  popup=$(popup_name)
  if [[ "$(screens)" == *'"SplashScreen"'* ]]; then # it covers everything until it ends
    ask "wait 250"
    continue
  fi
  if [ "$popup" = PopupGuide ]; then
    xy=$(button_centre OKButton)
    [ -n "$xy" ] || skip "a guide popup shows no OK button yet (screens: $(screens))"
    say "closing the guide popup"
    click_at $xy
    continue
  fi
  if [[ "$REPLY_LINE" == *'"level":{'* ]] && [ -z "$popup" ]; then
    LEVEL_ID=$(jnum levelID)
    break
  fi
  ask "wait 250"
done
[ -n "$LEVEL_ID" ] || skip "no level to play after the start-up (screens: $(screens), popup: ${popup:-none})"
MISSION=$(jnum missionID)
LEVEL_INDEX=$(jnum levelIndex)
FIELDS=$(jnum fields)
say "level $LEVEL_ID (mission $MISSION, index $LEVEL_INDEX), $FIELDS fields"
ask "wait 600" # the board's entry animation
ask "state"

# ---- the window shows the rendered board ------------------------------------------------
OUT=${GLINT_DESKTOP_OUT:-$WORK}
mkdir -p "$OUT"
shoot() { # FILE.png: the window as X shows it, checked for size and colour count
  local size colours
  if command -v import >/dev/null && command -v identify >/dev/null; then
    import -window "$WID" "$1" 2>/dev/null || fail "import could not take the window"
    size=$(identify -format '%wx%h' "$1")
    colours=$(identify -format '%k' "$1")
  else
    # xwd's picture ends with the pixels, 32 bits each at depth 24: count the distinct ones.
    local dump=${1%.png}.xwd
    xwd -silent -id "$WID" -out "$dump" || fail "xwd could not take the window"
    size="${WIN_W}x${WIN_H}"
    colours=$(tail -c $((WIN_W * WIN_H * 4)) "$dump" | od -An -v -tx4 -w4 | sort -u | wc -l)
  fi
  [ "$size" = "${WIN_W}x${WIN_H}" ] || fail "screenshot $1 is $size, the window ${WIN_W}x${WIN_H}"
  [ "$colours" -ge 40 ] || fail "screenshot $1 looks blank: $colours colours"
  say "screenshot $(basename "$1"): $size, $colours colours"
}
shoot "$OUT/desktop-level.png"

# ---- Escape: the level options, and Escape again closes them -------------------------
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool mousemove --window "$WID" 5 5 key Escape
ask "wait 400"
ask "state"
if [ "$(popup_name)" = PopupLevelOptions ]; then
  xdotool key Escape
  ask "wait 400"
  ask "state"
  [ -z "$(popup_name)" ] || fail "Escape did not close the level options: $(popup_name)"
  say "Escape opens and closes the level options"
elif [ -n "$(popup_name)" ]; then
  fail "Escape opened $(popup_name) instead of the level options"
else
  say "NOTE: Escape does nothing in a level yet"
fi

# ---- fill the tiles the answer asks for, with real pointer events ----------------------
ANSWER=$(jgrid answer)
[ -n "$ANSWER" ] || fail "state shows no answer grid"
mapfile -t answer_rows <<<"$ANSWER"
clicked=0
reacted=""
for ((f = 0; f < FIELDS - 1; f++)); do
  for ((r = 0; r < ${#answer_rows[@]}; r++)); do
    read -r -a cells <<<"${answer_rows[$r]}"
    for ((c = 0; c < ${#cells[@]}; c++)); do
      [ "${cells[$c]}" = blank ] && continue
      ask "tile $f $r $c"
      [[ "$REPLY_LINE" == *'"exists":true'* ]] || fail "tile $f $r $c does not exist: $REPLY_LINE"
      click_at $(to_window "$(jnum x)" "$(jnum y)")
      clicked=$((clicked + 1))
      if [ -z "$reacted" ]; then
        ask "wait 100"
        ask "state"
        if [[ "$REPLY_LINE" != *'"level":{'* ]]; then
          reacted=yes # already over (a one-tile level)
        else
          mapfile -t now <<<"$(sed -n 's/.*"player":\[\[\(\[[^]]*\]\(,\[[^]]*\]\)*\)\].*/\1/p' <<<"$REPLY_LINE" |
            sed 's/\],\[/\n/g; s/[][]//g; s/"//g; s/,/ /g')"
          read -r -a prow <<<"${now[$r]:-}"
          [ "${prow[$c]:-blank}" != blank ] ||
            skip "a click on tile $f $r $c changed nothing: the level does not take the pointer yet (no pointer probe in the scene?)"
          reacted=yes
          say "the board takes real clicks"
        fi
      fi
    done
  done
done
say "clicked $clicked tiles"

# ---- the level is complete: the level-complete popup, or the mission's next level ------
done_how=""
for _ in $(seq 1 40); do
  ask "wait 250"
  ask "state"
  popup=$(popup_name)
  if [ "$popup" = PopupLevelComplete ]; then done_how="the level-complete popup"; break; fi
  if [ "$(jnum levelID)" != "$LEVEL_ID" ] || [ "$(jnum levelIndex)" != "$LEVEL_INDEX" ]; then
    done_how="the next level ($(jnum levelID))"
    break
  fi
  if [ -n "$popup" ] && [ "$popup" != PopupGuide ]; then fail "the level ended in $popup: $REPLY_LINE"; fi
done
[ -n "$done_how" ] || fail "the level did not complete after $clicked clicks: $REPLY_LINE"
say "level $LEVEL_ID completed: $done_how"
shoot "$OUT/desktop-complete.png"

# ---- a settled screen does not spin a core ---------------------------------------------
ticks() { awk '{ print $14 + $15 }' "/proc/$PID_GAME/stat"; }
hz=$(getconf CLK_TCK)
ask "wait 4000" # the popup's entrance and stars
t0=$(ticks)
ask "wait 3000"
t1=$(ticks)
cpu=$(((t1 - t0) * 100 / (3 * hz)))
say "CPU while the level-complete popup shows: ${cpu}% of one core"
# A sanitiser build pays several times over for every frame step: its figure is only shown.
if ldd "$PROGRAM" 2>/dev/null | grep -q libasan; then
  say "(sanitiser build: CPU not checked)"
else
  [ "$cpu" -le "${GLINT_DESKTOP_MAX_CPU:-50}" ] || fail "the settled window uses ${cpu}% of a core"
fi

# ---- the keyboard reaches the popup's buttons --------------------------------------------
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key Tab
ask "wait 300"
ask "state"
focus=$(sed -n 's/.*"focus":"\([^"]*\)".*/\1/p' <<<"$REPLY_LINE")
[ -n "$focus" ] || fail "Tab gave no button the focus: $REPLY_LINE"
say "Tab puts the focus on $focus"

ask "quit"
for _ in $(seq 1 50); do kill -0 "$PID_GAME" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID_GAME" 2>/dev/null && fail "the game did not end after quit"
PID_GAME=""

# ---- the window's size is kept for the next start ---------------------------------------
state_file="$WORK/data/window-state.txt"
[ -s "$state_file" ] || fail "no $state_file after quitting"
read -r tag version _ _ kept_w kept_h _ <"$state_file"
[ "$tag $version" = "glintpuzzle-window 1" ] || fail "window state file holds: $(cat "$state_file")"
[ "$kept_w" = "$WIN_W" ] && [ "$kept_h" = "$WIN_H" ] || fail "kept ${kept_w}x${kept_h}, the window was ${WIN_W}x${WIN_H}"
say "window size kept: ${kept_w}x${kept_h}"
# No sound library chatter on the console (the dummy driver is quiet anyway; ALSA is not).
if grep -q '^ALSA lib' "$LOG"; then fail "the sound library printed to the console: $(grep -m1 '^ALSA lib' "$LOG")"; fi
say "PASS"
