#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture at the top of the README: the real
# game, built here, in play on an X server of its own (Xvfb). The start-up
# script is the game's own plus one line that has the developer task play a
# mouse recording back (two clicks through the title and help screens, then
# the pointer sweeping the room); xwd dumps the screen a few times a second
# during play, and the dump in which a kitten is nearest the creature becomes the picture.
# The game's timing follows the real clock, so every run gives another one.
#
#     docs/make-screenshot.sh
#
# Installs what it needs (the build's packages, Xvfb and xwd) with apt-get.
set -euo pipefail

if [ "${1:-}" = "--on-display" ]; then
  # Run by xvfb-run below: start the game in the folder $2, dump the screen
  # from 3.5 s to about 10 s after the start, then end the game.
  cd "$2"
  ./murrak &
  game=$!
  sleep 3.5
  for n in $(seq -w 1 32); do
    xwd -root -silent -out "dump$n.xwd"
    sleep 0.2
  done
  kill -TERM "$game"
  wait "$game" || true
  exit 0
fi

cd "$(dirname "$0")/.."
./scripts/install-deps.sh
if ! command -v xwd >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends x11-apps
fi
./scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DVELK_BUILD_TESTS=OFF \
  -DVELK_BUILD_BENCH=OFF

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r game/. "$work/"
cp build-release/src/game/murrak "$work/murrak"
python3 docs/screenshot.py recording "$work/screenshot-input.txt"
{ cat game/autoexec.txt; echo 'debug::PlaybackInput("screenshot-input.txt")'; } > "$work/autoexec.txt"

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" \
  "$PWD/docs/make-screenshot.sh" --on-display "$work"
python3 docs/screenshot.py pick docs/screenshot.png "$work"/dump*.xwd
