#!/usr/bin/env bash
# Builds the Windows program and starts it: under Wine on Linux (on the
# user's display), directly on Windows.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

case "$(uname -s)" in
  MINGW*|MSYS*|CYGWIN*)
    cmake -S . -B build/windows-host -G Ninja
    cmake --build build/windows-host --target tarnel_mines
    exec build/windows-host/game/tarnel_mines.exe
    ;;
esac

"$root/scripts/install-deps.sh"
cmake --preset windows >/dev/null
cmake --build --preset windows --target tarnel_mines
if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: set DISPLAY to play under Wine" >&2
  exit 1
fi
exec "$root/scripts/wine-run" "$root/build/windows/game/tarnel_mines.exe"
