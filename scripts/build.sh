#!/usr/bin/env bash
# Builds the plug-in in every format this machine can build and installs it for the current user:
# VST3 into ~/.vst3, VST2 into ~/.vst.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh"

build="$root/build/release"
export CCACHE_SLOPPINESS=time_macros
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Zorvane_VST3 Zorvane_VST -j "$(nproc)"

artefacts="$build/targets/Zorvane_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Zorvane.vst3"
cp -R "$artefacts/VST3/Zorvane.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/libZorvane.so" "$HOME/.vst/Zorvane.so"
echo "Installed $HOME/.vst3/Zorvane.vst3 and $HOME/.vst/Zorvane.so"
