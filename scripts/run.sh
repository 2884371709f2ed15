#!/usr/bin/env bash
# Builds TALVEN and starts it on a copy of the bundled sample pilot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --build
cmake --preset release -DTALVEN_TESTS=OFF > /dev/null
cmake --build build -j"$(nproc)"
mkdir -p build/pilots
[ -f build/pilots/ROOKIE.PLT ] || cp samples/ROOKIE.PLT build/pilots/ROOKIE.PLT
cd build/pilots
exec ../talven ROOKIE.PLT
