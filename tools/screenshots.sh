#!/usr/bin/env bash
# Makes the README's pictures (docs/earth.png, saturn.png, sun.png,
# anaglyph.png) from the real program: builds the test build, then starts
# the program under Xvfb and clicks its buttons. Usage: tools/screenshots.sh [OUTDIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/tools/ensure-packages.sh"
astrolon_ensure_packages "$here/tools/debian-packages.txt"
out="$(mkdir -p "${1:-$here/docs}" && cd "${1:-$here/docs}" && pwd)"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASTROLON_TESTS=ON >/dev/null
cmake --build "$build" --target astrolon_screenshots astrolon astrolon_data
# The tool opens a GL window of its own for the interface's fonts; the
# program gets an X server of its own from the tool.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$build/tests/e2e/astrolon_screenshots" "$out"
fi
exec "$build/tests/e2e/astrolon_screenshots" "$out"
