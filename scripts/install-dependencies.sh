#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those that are missing.
set -euo pipefail

packages=(
    build-essential patch cmake ninja-build ccache pkg-config clang libclang-rt-14-dev clang-format
    juce-modules-source fst-dev nlohmann-json3-dev libexpat1-dev libxcursor-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)
if [[ "${1:-}" == "--with-test-hosts" ]]; then
    packages+=(ardour xvfb xauth openbox)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
