#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native preset (plain,
# with AddressSanitizer and UBSan, and the worker pool with ThreadSanitizer),
# the fuzz harnesses and the Windows preset, and runs their CTest suites, the
# Windows one under Wine on a private Xvfb display. Then checks what the
# project hands out: a program of another project built against the installed
# orvo package, the same program of a project that adds the source tree as a
# subproject, and the player's ZIP archive of the release build. Exits
# non-zero when anything fails.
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

# Configures, builds and runs one of the example consumers: <source> <build>
# [cmake options]. Its log goes to <build>.log.
build_and_run_consumer() {
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" >>"$build.log" 2>&1 &&
    "$build/orvo_consumer"
}

# Installs the native build into a folder of its own and builds and runs the
# example consumer against it: find_package(orvo) must give the libraries and
# their headers without the source tree.
check_installed_package() {
  local prefix="$root/build/native-install" consumer="$root/build/consumer"
  echo "=== installed package: consumer program"
  rm -rf "$prefix"
  if cmake --install "$root/build/native" --prefix "$prefix" >"$root/build/native-install.log" 2>&1 &&
    build_and_run_consumer "$root/examples/consumer" "$consumer" -DCMAKE_PREFIX_PATH="$prefix"; then
    echo "=== installed package: consumer built and ran"
  else
    cat "$root/build/native-install.log" "$consumer.log" 2>/dev/null
    echo "=== installed package: FAILED"
    status=1
  fi
}

# Builds and runs the consumer that adds the source tree with add_subdirectory:
# it must get the libraries alone: its CTest knows its own test and none of
# orvo's, no GoogleTest is configured and nothing of orvo's is installed.
check_subproject() {
  local consumer="$root/build/subproject-consumer" prefix="$root/build/subproject-install"
  echo "=== subproject: consumer program"
  rm -rf "$prefix"
  if ! build_and_run_consumer "$root/examples/subproject_consumer" "$consumer"; then
    cat "$consumer.log"
    echo "=== subproject: FAILED"
    status=1
    return
  fi
  local tests
  tests=$(ctest --test-dir "$consumer" -N | sed -n 's/^Total Tests: //p')
  cmake --install "$consumer" --prefix "$prefix" >/dev/null 2>&1
  if [ "$tests" != "1" ] || [ -e "$consumer/orvo/googletest" ] || [ -n "$(find "$prefix" -type f 2>/dev/null)" ]; then
    echo "=== subproject: orvo's checks or install rules reached the parent ($tests tests registered, 1 expected)"
    status=1
    return
  fi
  echo "=== subproject: consumer built and ran, no tests or install rules of orvo's"
}

# Builds the release preset, makes the player's archive with CPack, and checks
# what a player unpacks: the README and a stripped tarnel_mines.exe whose
# self-test passes under Wine.
check_release_archive() {
  local build="$root/build/windows-release" log="$root/build/windows-release.log"
  local version archive unpacked exe output exe_status
  echo "=== release archive"
  rm -rf "$build/package" "$build/unpacked"
  if ! { cmake --preset windows-release && cmake --build --preset windows-release &&
    cpack --preset windows-release; } >"$log" 2>&1; then
    cat "$log"
    echo "=== release archive: build FAILED"
    status=1
    return
  fi
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  archive="$build/package/tarnel_mines-$version-win64.zip"
  unpacked="$build/unpacked"
  exe="$unpacked/tarnel_mines-$version-win64/tarnel_mines.exe"
  if ! python3 -m zipfile -e "$archive" "$unpacked" ||
    [ ! -f "$unpacked/tarnel_mines-$version-win64/README.md" ] || [ ! -f "$exe" ]; then
    echo "=== release archive: $archive lacks README.md or tarnel_mines.exe"
    status=1
    return
  fi
  if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
    echo "=== release archive: tarnel_mines.exe has debug sections"
    status=1
    return
  fi
  output=$(ORVO_EXAMPLE_TEST=1 "$root/scripts/wine-run" "$exe" </dev/null 2>"$build/self-test.log")
  exe_status=$?
  output=${output//$'\r'/}  # a Windows console program ends its lines with CR LF
  if [ $exe_status -ne 0 ] || [ "$output" != "minesweeper: pass" ]; then
    echo "$output"
    cat "$build/self-test.log"
    echo "=== release archive: self-test FAILED (status $exe_status)"
    status=1
    return
  fi
  echo "=== release archive: $(basename "$archive") ($(stat -c %s "$exe") byte exe) passes its self-test"
}

mkdir -p "$root/build"
run_suite native
check_installed_package
check_subproject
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
check_release_archive

if [ $status -eq 0 ]; then echo "=== all tests passed"; else echo "=== some tests FAILED"; fi
exit $status
