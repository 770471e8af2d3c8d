#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game from build/, one level
# below the repository root, so that "../assets/" and "../fonts/" resolve; the options
# given here are handed to the game (see the README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh" Release
cd "$root/build"
exec ./birdivane "$@"
