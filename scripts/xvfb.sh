# Starts a private Xvfb display and stops it again (sourced, not run).
# orvo_start_xvfb sets DISPLAY and ORVO_XVFB_PID; orvo_stop_xvfb ends it.

orvo_start_xvfb() {
  local n
  for n in $(seq 97 -1 40); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
      ORVO_XVFB_PID=$!
      local tries
      for tries in $(seq 1 100); do
        if [ -e "/tmp/.X11-unix/X$n" ]; then
          export DISPLAY=":$n"
          return 0
        fi
        if ! kill -0 "$ORVO_XVFB_PID" 2>/dev/null; then break; fi
        sleep 0.1
      done
      kill "$ORVO_XVFB_PID" 2>/dev/null || true
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

orvo_stop_xvfb() {
  if [ -n "${ORVO_XVFB_PID:-}" ]; then
    kill "$ORVO_XVFB_PID" 2>/dev/null || true
    wait "$ORVO_XVFB_PID" 2>/dev/null || true
    ORVO_XVFB_PID=
  fi
}
