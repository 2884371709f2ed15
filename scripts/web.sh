#!/usr/bin/env bash
# Builds TALVEN's web page in build-web/: the program as WebAssembly
# (emscripten), the page, the terminal element's files and the CSS, and
# packs them as build-web/talven-web-VERSION.zip for any static file server:
#     python3 -m http.server -d build-web 8000
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh emscripten zip
# Node and npm from Debian unless the machine has its own.
command -v npm > /dev/null || bash scripts/deps.sh nodejs npm
# Debian's emscripten finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export PUPPETEER_SKIP_DOWNLOAD=1
(cd web && npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake --preset web > /dev/null
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --build build-web/cmake -j"$jobs"

out=build-web
mkdir -p "$out/xterm"
cp build-web/cmake/talven.js build-web/cmake/talven.wasm web/index.html web/page.js web/talven.css "$out/"
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css \
   web/node_modules/@xterm/addon-fit/lib/addon-fit.js "$out/xterm/"
version=$(sed -n 's/^project(talven VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip_name="talven-web-$version.zip"
rm -f "$out/$zip_name"
(cd "$out" && zip -q -r "$zip_name" index.html page.js talven.css talven.js talven.wasm xterm)
echo "Built $out/ and $out/$zip_name"
