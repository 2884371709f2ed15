#!/usr/bin/env bash
# Fails, naming each file and line, when a tracked C++ file differs from what
# clang-format (the repo's .clang-format) makes of it. Fix with
#   git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror
echo "clang-format: no differences"
