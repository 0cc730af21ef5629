#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/Programma/app/Velmora ]; then
  exec build/Programma/app/Velmora "$@"
fi
echo "Velmora's libraries are built; the application window does not exist yet, so there is nothing to start."
