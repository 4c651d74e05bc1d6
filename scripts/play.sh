#!/usr/bin/env bash
# Builds the game and starts it in the current directory (where quizerra.ini is kept).
set -euo pipefail
here="$(pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-deps.sh"
cmake --preset game -S "$top" >/dev/null
cmake --build "$top/build/game" -j"$(nproc)"
cd "$here"
exec "$top/build/game/ui/quizerra" "$@"
