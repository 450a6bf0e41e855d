#!/usr/bin/env bash
# The second game's main page idling in a window under a virtual X server, beside the
# bare SDL program at 480x640: window_cpu.sh with WINDOW_CPU_GAME=2, over 10 s a round
# by default. A benchmark, not a test: run it by hand on a Release build.
# Usage: window_cpu2.sh DRAVIMONT2 SAMPLEDATA BARESDL [SECONDS] [ROUNDS]
WINDOW_CPU_GAME=2 exec bash "$(dirname "${BASH_SOURCE[0]}")/window_cpu.sh" "$1" "$2" "$3" "${4:-10}" "${5:-3}"
