#!/usr/bin/env bash
# Installs the Debian packages that TALVEN needs, when missing: with --build
# only what building it takes, else also what its tests and checks take;
# packages named as arguments as well. Installing needs root: run as root, or
# as a user who may use sudo (asked for only when something is missing).
set -euo pipefail
build=(g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev)
tests=(libgtest-dev tmux groff-base man-db python3-jsonschema clang-14 libclang-rt-14-dev
       clang-format-14 clang-tidy-14)
if [[ ${1:-} == --build ]]; then
    shift
    packages=("${build[@]}" "$@")
else
    packages=("${build[@]}" "${tests[@]}" "$@")
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
        echo "deps.sh: these Debian packages are missing: ${missing[*]}" >&2
        echo "deps.sh: installing them needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    sudo="sudo"
    echo "Installing with sudo (root is needed): ${missing[*]}"
else
    echo "Installing: ${missing[*]}"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
