# Wine settings shared by the test, play and emulator scripts (sourced, not run).
: "${XDG_CACHE_HOME:=$HOME/.cache}"
export WINEPREFIX="${WINEPREFIX:-$XDG_CACHE_HOME/tarnel-mines/wine-prefix}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Never offer to install Mono or Gecko.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Makes the prefix on first use; a lock keeps parallel test programs from
# initialising it twice.
orvo_wine_prefix_ready() {
  if [ -f "$WINEPREFIX/.orvo-ready" ]; then return 0; fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.orvo-ready" ]; then
      DISPLAY= wineboot -i >/dev/null 2>&1 || true
      wineserver -w || true
      touch "$WINEPREFIX/.orvo-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}
