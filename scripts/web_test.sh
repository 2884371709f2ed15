#!/usr/bin/env bash
# The web page in a real browser: builds the page (scripts/web.sh), then
# drives it in Debian's chromium, headless, with puppeteer-core, against the
# Linux build in TALVEN_BUILD (default build/, as scripts/release.sh leaves
# it): its talven and talven_screen_script give the expected bytes and
# screens. Prints the page's figures afterwards (bench/web_bench.mjs). The
# screenshot stays in build-web/browser-test.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh chromium
bash scripts/web.sh
build=${TALVEN_BUILD:-build}
for tool in talven talven_screen_script; do
    [ -x "$build/$tool" ] || { echo "web_test: $build/$tool is missing (run scripts/release.sh)" >&2; exit 1; }
done
export TALVEN_BUILD="$build" TALVEN_ARTEFACTS="$PWD/build-web"
node --test tests/browser/page_test.mjs
node bench/web_bench.mjs build-web
