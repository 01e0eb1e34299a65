#!/usr/bin/env bash
# Installs what is needed, builds the game (Release) and starts it in game/,
# where its start-up script and data live.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DVELK_BUILD_TESTS=OFF -DVELK_BUILD_BENCH=OFF
cd game
exec ../build-release/src/game/murrak "$@"
