#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests are tools/test.sh's) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target Velmora
echo "Velmora: the main window, language choice, help, options and recent files work; drawings cannot be opened yet (no document windows)."
exec build/Programma/app/Velmora "$@"
