#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo and id (put
# first on PATH): with nothing missing it says so in one line and runs no apt-get; with
# packages missing it installs just those, through sudo unless run as root.
# Usage: install_deps_test.sh SOURCE_DIR
set -u
script=$(realpath "$1")/scripts/install-deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query -W -f=... PACKAGE: installed unless named in $MISSING.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
package=${!#}
case " $MISSING " in *" $package "*) exit 1 ;; esac
printf 'install ok installed'
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "${AS:-}apt-get $*" >>"$CALLS"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
AS="sudo " exec "$@"
STUB
cat >"$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_UID"
STUB
chmod +x "$work/bin/"*

failed=0
# check NAME MISSING UID SAID CALLS: the script's output (an extended regular
# expression for the whole of it) and the apt-get calls it made ("|" between lines).
check() {
  local name=$1 out calls
  rm -f "$work/calls"
  out=$(PATH="$work/bin:$PATH" MISSING=$2 FAKE_UID=$3 CALLS="$work/calls" bash "$script" 2>&1)
  local code=$?
  calls=$(cat "$work/calls" 2>/dev/null)
  [ "$code" = 0 ] || { echo "FAIL $name: exit code $code"; failed=1; }
  [[ "$out" =~ ^$4$ ]] || { echo "FAIL $name: said"; echo "$out"; failed=1; }
  [ "$calls" = "$(tr '|' '\n' <<<"$5")" ] || { echo "FAIL $name: ran"; echo "$calls"; failed=1; }
}

check "nothing missing" "" 1000 \
  "All [0-9]+ packages the build and the tests need are installed: nothing to do\." ""
check "two missing, a user" "xdotool zip" 1000 \
  "Installing the missing packages: zip xdotool" \
  "sudo apt-get update -qq|sudo apt-get install -y -qq --no-install-recommends zip xdotool"
check "one missing, root" "lld" 0 \
  "Installing the missing packages: lld" \
  "apt-get update -qq|apt-get install -y -qq --no-install-recommends lld"
[ "$failed" = 0 ] && echo PASS
exit "$failed"
