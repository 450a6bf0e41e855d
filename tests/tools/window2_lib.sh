# Steps the second game's window runs share; sourced after probe_lib.sh, once
# find_game_window has set $window and the game runs in $bg_pid with
# DRAVIMONT_DEBUG_OUTPUT=1 and its standard error in $game_log. It gives:
#   wait_line LINE [N]   waits (up to 400 s, while the game runs) until the game has
#                        named LINE (an extended regular expression matching a whole
#                        line) N times (1 by default) on its debug channel, else fails:
#                        every step waits for a state the game reports (screen, menu
#                        page, pilot, mails, ship, pause, results), never for a time
#   screenshot FILE      F8 (pressed and released at once: a held F8 repeats, and each
#                        repeat saves another): the engine's next frame, checked to be
#                        480 x 640 and the only one saved, kept as $work/FILE (and
#                        copied to $DM_XVFB_SHOTS when that names a folder)
#   tap X Y              the left button pressed and released at (X, Y) in the window
#   key KEY...           each key pressed and released in the window, in order
#   hold KEY SECONDS     a key held down for that long
#   same A B             A and B (under $work) are the same picture
#   same_outside A B X Y W H
#                        A and B are the same picture but for the rectangle at (X, Y),
#                        W x H pixels, whose pixels may differ
#   check_no_fault       fails on a fatal report or a script panic in the game's log

wait_line() {
  local want=${2:-1}
  for _ in $(seq 4000); do
    [ "$(grep -cxE -- "$1" "$game_log")" -ge "$want" ] && return 0
    kill -0 "$bg_pid" 2>/dev/null || fail "the game ended before \"$1\""
    sleep 0.1
  done
  fail "the game did not report \"$1\" (${want} times) within 400 s"
}

screenshot() {
  local shot width height
  # F8 pressed and released at once: a key held down repeats, and every repeat of F8
  # takes another screenshot. The engine writes the file at its next paint; every
  # earlier one was moved away, so the one file there is this one.
  timeout -k 2 10 xdotool key --window "$window" F8 || fail "F8"
  for _ in $(seq 1200); do
    compgen -G "$work/run/cvscreen_*.bmp" >/dev/null && break
    kill -0 "$bg_pid" 2>/dev/null || break
    sleep 0.1
  done
  shot=$(compgen -G "$work/run/cvscreen_*.bmp")
  [ -n "$shot" ] || fail "F8 saved no screenshot for $1"
  [ "$(wc -l <<<"$shot")" = 1 ] || fail "one F8 saved several screenshots: $shot"
  # The BMP header's width and height (a top-down picture gives a negative height),
  # then the whole picture written.
  for _ in $(seq 100); do
    [ "$(stat -c %s "$shot")" -ge 54 ] && break
    sleep 0.1
  done
  read -r width height < <(od -An -t d4 -j 18 -N 8 "$shot")
  [ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the screenshot is ${width}x${height}"
  for _ in $(seq 100); do
    [ "$(stat -c %s "$shot")" -ge $((54 + 480 * 640 * 3)) ] && break
    sleep 0.1
  done
  mv "$shot" "$work/$1"
  [ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/$1" "$DM_XVFB_SHOTS/"
  echo "screenshot $1 ${width}x${height#-}"
}

tap() {
  timeout -k 2 10 xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "tap at $1,$2"
}

key() {
  local k
  for k in "$@"; do timeout -k 2 10 xdotool key --window "$window" "$k" || fail "key $k"; done
}

hold() {
  timeout -k 2 10 xdotool keydown --window "$window" "$1" || fail "key $1 down"
  sleep "$2"
  timeout -k 2 10 xdotool keyup --window "$window" "$1" || fail "key $1 up"
}

same() { cmp -s "$work/$1" "$work/$2"; }

same_outside() {
  python3 - "$work/$1" "$work/$2" "$3" "$4" "$5" "$6" <<'PY'
import struct, sys
def rows(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4
    lines = [data[offset + r * stride:offset + r * stride + width * 3] for r in range(abs(height))]
    return lines if height < 0 else lines[::-1]
a, b = rows(sys.argv[1]), rows(sys.argv[2])
x, y, w, h = map(int, sys.argv[3:7])
if len(a) != len(b) or any(len(p) != len(q) for p, q in zip(a, b)):
    sys.exit(1)
for r, (p, q) in enumerate(zip(a, b)):
    if y <= r < y + h:
        p, q = p[:x * 3] + p[(x + w) * 3:], q[:x * 3] + q[(x + w) * 3:]
    if p != q:
        sys.exit(1)
PY
}

check_no_fault() {
  grep -q "fatal\|PANIC" "$game_log" && fail "a fatal report"
  return 0
}
