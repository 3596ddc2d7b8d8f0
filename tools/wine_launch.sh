#!/usr/bin/env bash
# CTest's emulator for the Windows build: runs a test program under Wine's
# 32-bit loader and, when it fails, says how the launch ended: Wine's exit
# status (or signal), how long it ran, and Wine's own error messages, which
# are kept aside for every run and shown at its end.
set -u
messages=$(mktemp "${TMPDIR:-/tmp}/wine-launch.XXXXXX")
trap 'rm -f "$messages"' EXIT
# Wine's errors, its fixme and warning channels off; a channel asked for by
# hand (WINEDEBUG=+msg, say) is kept.
[ "${WINEDEBUG:--all}" = "-all" ] && export WINEDEBUG=-all,err+all
started=$(date +%s%N)
wine "$@" 2>"$messages"
status=$?
elapsed=$((($(date +%s%N) - started) / 1000000))
cat "$messages" >&2
if [ "$status" -ne 0 ]; then
  how="status $status"
  [ "$status" -gt 128 ] && how="$how (signal $((status - 128)): $(kill -l $((status - 128)) 2>/dev/null))"
  echo "wine-launch: ${1##*/} ended with $how after $elapsed ms; Wine's messages are above (${WINEPREFIX:-no WINEPREFIX}, DISPLAY=${DISPLAY:-none})" >&2
fi
exit "$status"
