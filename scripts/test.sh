#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test twice: a Debug
# build, and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
# Everything runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=${VELK_JOBS:-$(nproc)}

echo "== Debug build and tests"
./scripts/build.sh build -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Sanitizer build and tests"
./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
