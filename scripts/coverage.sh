#!/usr/bin/env bash
# Usage: scripts/coverage.sh [--report-only] [--jobs N] [--routes NAME,NAME...] [--no-build]
#
# What real play reaches: builds both probes with clang's source coverage (no
# sanitizers, its own build folder build-coverage), runs every route of the table
# below headless, each in its own scratch folder with its own profile, merges the
# profiles and prints per source folder the functions, those run and those never run,
# then the never-run functions by folder (file:function), each marked "listed" when it
# stands on scripts/coverage-unrun.txt (the functions left unrun on purpose, with their
# reasons) or "UNLISTED" when not. Exits 1 when a function of game1/, game2/, objects/
# or plugins/script/api/ is neither run nor listed, or when a route fails
# (--report-only: 0 whatever is unrun, still 1 when a route fails).
#
#   --jobs N          routes run at once (4 by default)
#   --routes A,B      only these routes of the table (the table is then partial)
#   --no-build        use build-coverage as it is
#   --report-only     report without failing on unlisted functions
#
# Not run in CI, by hand only. Measured on eight shared cores: the build from nothing
# about 40 minutes under other builds' load (386 steps; ccache keeps later ones short),
# the routes five at a time about 2 minutes (the second game's --campaign-all, 1.5 to
# 2.5 minutes, is the longest), the tables half a minute. The scratch folders,
# logs, profiles and the table (coverage.txt) stay in build-coverage/coverage/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The routes: a name, the probe, its arguments. A route a probe gains is one more line.
routes=(
  "g2-campaign-all    game2probe --campaign-all"
  "g1-campaign-all    game1probe --campaign-all"
  "g1-scripted-all    game1probe --scripted-all"
  "g2-end-to-end      game2probe --end-to-end"
  "g2-pages           game2probe --pages"
  "g2-hq              game2probe --hq"
  "g2-end             game2probe --end"
  "g2-jump            game2probe --jump"
  "g2-battle          game2probe --battle"
  "g2-rounds          game2probe --rounds 3"
  "g2-menu            game2probe"
  "g2-frame           game2probe --frame"
  "g2-print-route     game2probe --print-route"
  "g2-scripted        game2probe --scripted"
  "g2-scripted-all    game2probe --scripted-all"
  "g2-taps            game2probe --taps"
  "g2-missile         game2probe --missile"
  "g2-pickup          game2probe --pickup"
  "g2-carrier         game2probe --carrier"
  "g2-ion             game2probe --ion"
  "g2-lost            game2probe --lost"
  "g1-end-to-end      game1probe --end-to-end"
  "g1-campaign        game1probe --campaign"
  "g1-debriefing      game1probe --debriefing"
  "g1-zip             game1probe --zip"
  "g1-default         game1probe"
  "g1-taps            game1probe --taps"
  "g1-print-route     game1probe --print-route"
  "g1-scripted        game1probe --scripted"
  "g1-flight-missiles game1probe --flight missiles"
  "g1-flight-pickup   game1probe --flight pickup"
  "g1-flight-carrier  game1probe --flight carrier"
  "g1-flight-ionlaser game1probe --flight ionlaser"
)
# The folders whose every function runs or stands on the list.
checked=(game1 game2 objects plugins/script/api)

jobs=4 build=1 report_only="" only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs=$2; shift ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    --routes) only=$2; shift ;;
    --routes=*) only=${1#--routes=} ;;
    --no-build) build="" ;;
    --report-only) report_only=--report-only ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "coverage.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

# The LLVM tools of the clang that compiles (clang 14 on Debian 12: llvm-profdata-14, llvm-cov-14).
version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
tool() {
  if command -v "$1-$version" >/dev/null; then echo "$1-$version"
  elif command -v "$1" >/dev/null; then echo "$1"
  fi
}
if [ -z "$(tool llvm-profdata)" ] || [ -z "$(tool llvm-cov)" ]; then
  echo "Installing llvm-$version (llvm-profdata, llvm-cov)"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "llvm-$version"
fi
profdata=$(tool llvm-profdata) llvmcov=$(tool llvm-cov)
export CXXFILT=$(tool llvm-cxxfilt)
[ -n "$CXXFILT" ] || CXXFILT=c++filt

start=$(date +%s)
bin=build-coverage/tools
if [ -n "$build" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  # -O1: the campaign routes fly every mission, which -O0 makes slow.
  cmake -S . -B build-coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O1 \
        -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DDM_COVERAGE=ON -DDM_WERROR=ON -DDM_TESTS=OFF -DDM_BENCH=OFF \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
        "${launcher[@]}" >/dev/null
  cmake --build build-coverage --target game1probe game2probe -j "${DM_BUILD_JOBS:-6}"
fi
built=$(date +%s)

out=build-coverage/coverage
rm -rf "$out"
mkdir -p "$out/profiles"
out=$(cd "$out" && pwd)

# One route: its own folder, profile and log; its exit code and seconds in <name>.result.
run_route() {
  local name=$1 probe=$2
  shift 2
  local dir="$out/$name" t0
  mkdir -p "$dir"
  t0=$(date +%s)
  set +e
  (cd "$dir" && DRAVIMONT_HEADLESS=1 LLVM_PROFILE_FILE="$out/profiles/$name-%p.profraw" \
     "$root/$bin/$probe/$probe" "$@" >"$out/$name.log" 2>&1)
  local rc=$?
  set -e
  echo "$rc $(( $(date +%s) - t0 ))" >"$out/$name.result"
}

names=()
running=0
for line in "${routes[@]}"; do
  read -r name probe args <<<"$line"
  if [ -n "$only" ] && [[ ",$only," != *",$name,"* ]]; then continue; fi
  names+=("$name")
  # shellcheck disable=SC2086  # the arguments split at spaces
  run_route "$name" "$probe" $args &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true
ran=$(date +%s)

failed=0
{
  printf '%-18s %5s %8s  %s\n' route exit seconds verdict
  for name in "${names[@]}"; do
    read -r rc secs <"$out/$name.result"
    verdict=$(grep -Eo 'PASS|FAIL' "$out/$name.log" | tail -1 || true)
    [ "$rc" = 0 ] || failed=$((failed + 1))
    printf '%-18s %5s %8s  %s\n' "$name" "$rc" "$secs" "${verdict:--}"
  done
  echo
} | tee "$out/coverage.txt"

"$profdata" merge -sparse -o "$out/merged.profdata" "$out"/profiles/*.profraw
# One export per probe: an inline function's unused copy in one program can shadow its
# record there (llvm-cov 14 warns of "mismatched data"); the other program's holds it.
for probe in game1probe game2probe; do
  "$llvmcov" export -skip-expansions -instr-profile="$out/merged.profdata" "$bin/$probe/$probe" \
      >"$out/$probe.json" 2>/dev/null
  # Only its warnings are read; llvm-cov 14 has aborted after writing them (a double free
  # in its output stream), which leaves the warnings whole.
  "$llvmcov" export -dump -skip-expansions -instr-profile="$out/merged.profdata" "$bin/$probe/$probe" \
      2>"$out/$probe.dump" >/dev/null || true
done
set +e
python3 scripts/coverage_table.py "$out"/game1probe.json "$out"/game2probe.json \
    --dump-logs "$out"/game1probe.dump "$out"/game2probe.dump --root "$root" \
    --unrun-list scripts/coverage-unrun.txt --checked "${checked[@]}" $report_only | tee -a "$out/coverage.txt"
status=${PIPESTATUS[0]}
set -e
done_at=$(date +%s)
echo
echo "build $((built - start)) s, routes $((ran - built)) s, table $((done_at - ran)) s; all in $out/coverage.txt" \
  | tee -a "$out/coverage.txt"
if [ "$failed" -gt 0 ]; then
  echo "coverage: $failed route(s) failed (logs in $out)"
  exit 1
fi
exit "$status"
