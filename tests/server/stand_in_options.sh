#!/usr/bin/env bash
# The stand-in's options: a wrong value stops the program before it listens, with a message
# naming the option, its usage and exit status 2; --test-mode on and off are served as the mode.
# Usage: stand_in_options.sh SERVER_BINARY
set -euo pipefail
server=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

failures=0
while IFS='|' read -r option value wanted; do
  status=0
  "$server" --data "$work/refused.db" "$option" "$value" >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 2 ]] || ! grep -qF -- "$wanted" "$work/err" || ! grep -q usage "$work/err"; then
    echo "FAILED: $option '$value' gave exit $status, wanted 2 and a message with: $wanted"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done <<'REFUSED'
--port|abc|--port takes a number from 0 to 65535, not abc
--port||--port takes a number from 0 to 65535, not
--port|70000|--port takes a number from 0 to 65535, not 70000
--port|-1|--port takes a number from 0 to 65535, not -1
--now|garbage|--now takes a Taipei time, not garbage
--now|2014-02-30 10:00|--now takes a Taipei time, not 2014-02-30 10:00
--test-mode|maybe|--test-mode takes on or off
REFUSED
[[ $failures -eq 0 ]] || exit 1

for choice in on off; do
  "$server" --port 0 --data "$work/$choice.db" --test-mode "$choice" >"$work/log" 2>&1 &
  pid=$!
  address=""
  for _ in $(seq 200); do
    address=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/log" | head -n 1 || true)
    [[ -n "$address" ]] && break
    sleep 0.05
  done
  [[ -n "$address" ]] || { echo "the server did not start"; cat "$work/log"; exit 1; }
  mode=$(curl -sf "$address/app/dataversion/list" | grep -o '"mode": *"[TF]"' | grep -o '[TF]')
  expected=$([[ $choice == on ]] && echo T || echo F)
  [[ $mode == "$expected" ]] || { echo "--test-mode $choice served mode '$mode'"; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
