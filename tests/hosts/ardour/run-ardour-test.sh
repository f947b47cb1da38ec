#!/bin/bash
# Loads the VST3 and the VST2 build of Zorvane in Ardour, headless, with the dummy audio backend: scans them,
# builds a session with one track per format, checks parameters and audio, saves, reloads in a new process
# and checks the saved parameters came back. Everything happens in a temporary HOME that is removed at exit.
# Usage: run-ardour-test.sh <path of Zorvane.vst3> <path of the VST2 module, libZorvane.so>
set -u

fail ()
{
    echo "ardour host test: $*" >&2
    exit 1
}

[ $# -eq 2 ] || fail "usage: $0 <Zorvane.vst3 bundle> <VST2 module .so>"
vst3Bundle=$(realpath -e "$1") || fail "no VST3 bundle at $1"
vst2Module=$(realpath -e "$2") || fail "no VST2 module at $2"
[ -d "$vst3Bundle" ] || fail "$vst3Bundle is not a VST3 bundle folder"

here=$(dirname "$(realpath "$0")")
ardourLibraries=/usr/lib/ardour7
command -v ardour7-lua > /dev/null || fail "ardour7-lua not found: install the Debian package ardour"
[ -x "$ardourLibraries/ardour-vst3-scanner" ] || fail "Ardour's VST3 scanner is missing from $ardourLibraries"
[ -x "$ardourLibraries/ardour-vst-scanner" ] || fail "Ardour's VST2 scanner is missing from $ardourLibraries"

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-ardour.XXXXXX") || fail "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT

# Ardour keeps its configuration, plug-in cache and scripts under HOME; the plug-in keeps its preferences
# under XDG_CONFIG_HOME. No display: nothing here may open a window.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts" "$work/plugins/vst3" "$work/plugins/vst" || fail "cannot prepare $work"

# Ardour uses a cached scan only when the cache is strictly newer, in whole seconds, than the plug-in file:
# copies backdated by an hour always are.
cp -R "$vst3Bundle" "$work/plugins/vst3/" || fail "cannot copy $vst3Bundle"
cp "$vst2Module" "$work/plugins/vst/" || fail "cannot copy $vst2Module"
find "$work/plugins" -exec touch -h -d '1 hour ago' {} + || fail "cannot backdate the plug-in copies"

# Ardour flushes subnormal numbers in its own threads by default, which would hide any the plug-in makes:
# here it does not, as many hosts do not.
cat > "$XDG_CONFIG_HOME/ardour7/config" << EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="use-vst3" value="1"/>
    <Option name="use-lxvst" value="1"/>
    <Option name="plugin-path-vst3" value="$work/plugins/vst3"/>
    <Option name="plugin-path-lxvst" value="$work/plugins/vst"/>
    <Option name="discover-plugins-on-start" value="0"/>
    <Option name="denormal-model" value="DenormalNone"/>
  </Config>
</Ardour>
EOF
cp "$here/zorvane_sample_probe.lua" "$XDG_CONFIG_HOME/ardour7/scripts/" || fail "cannot install the sample probe"

echo "== scanning"
LD_LIBRARY_PATH="$ardourLibraries" timeout -k 5 30 "$ardourLibraries/ardour-vst3-scanner" -f -q \
    "$work/plugins/vst3/$(basename "$vst3Bundle")" < /dev/null || fail "Ardour's VST3 scan failed"
LD_LIBRARY_PATH="$ardourLibraries" timeout -k 5 30 "$ardourLibraries/ardour-vst-scanner" -f -q \
    "$work/plugins/vst/$(basename "$vst2Module")" < /dev/null || fail "Ardour's VST2 scan failed"

# ardour7-lua exits 0 even when its script stops on an error, so a phase passes only when the script's last
# words say so.
runPhase ()
{
    local phase=$1 log="$work/$1.log" status
    echo "== $phase"
    (cd "$work" && ZORVANE_PHASE="$phase" ZORVANE_SESSION_FOLDER="$work/session" \
        timeout -k 10 90 ardour7-lua "$here/zorvane_session.lua" < /dev/null > "$log" 2>&1)
    status=$?
    grep -v -e '^\[WARNING\]' -e 'call-slot using functor' -e '^Butler drops pool trash' "$log"
    [ $status -ne 124 ] || fail "$phase: Ardour did not finish within 90 s"
    [ $status -eq 0 ] || fail "$phase: Ardour exited with status $status"
    grep -q "^ZORVANE ARDOUR PASS $phase\$" "$log" || fail "$phase: failed (see above)"
}

runPhase create
runPhase reload
echo "== Ardour loaded, played, saved and restored both builds"
