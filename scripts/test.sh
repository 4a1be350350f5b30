#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native preset (plain,
# with AddressSanitizer and UBSan, and the worker pool with ThreadSanitizer),
# the fuzz harnesses and the Windows preset, and runs their CTest suites, the
# Windows one under Wine on a private Xvfb display. Exits non-zero when
# anything fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh" || { echo "dependency installation failed" >&2; exit 1; }

# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  orvo_stop_xvfb
}
trap cleanup EXIT

status=0
run_suite() {
  local preset=$1
  echo "=== $preset: configure and build"
  if ! cmake --preset "$preset" >"$root/build/$preset-configure.log" 2>&1; then
    cat "$root/build/$preset-configure.log"
    echo "=== $preset: configure FAILED"
    status=1
    return
  fi
  if ! cmake --build --preset "$preset"; then
    echo "=== $preset: build FAILED"
    status=1
    return
  fi
  echo "=== $preset: tests"
  ctest --preset "$preset" || status=1
}

mkdir -p "$root/build"
run_suite native
# The portable libraries once more under AddressSanitizer and UBSan: the
# worker pool's threads and every byte-level check run instrumented.
run_suite native-sanitize
# The worker pool's tests under ThreadSanitizer: every hand-over between the
# pool's threads is checked for data races and lock-order inversions.
run_suite native-tsan
# Every fuzz harness (clang, libFuzzer with AddressSanitizer and UBSan) for
# about 20 seconds, all at once, from its committed seed corpus.
run_suite fuzz

orvo_wine_prefix_ready
orvo_start_xvfb || exit 1
echo "=== Xvfb on $DISPLAY, Wine prefix $WINEPREFIX"
# Keep one Wine server for the whole suite: each program then starts fast.
# The first program of a server also starts Wine's own services; start them
# here with harmless standard streams, or they would hold a test's output
# pipe open and CTest would wait on it until the timeout.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
run_suite windows

if [ $status -eq 0 ]; then echo "=== all tests passed"; else echo "=== some tests FAILED"; fi
exit $status
