#!/usr/bin/env bash
# The stand-in's --test-mode option: on and off are served as the mode, anything else stops the
# program with its usage and exit status 2. Usage: test_mode_option.sh SERVER_BINARY
set -euo pipefail
server=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

status=0
"$server" --test-mode maybe 2>"$work/err" || status=$?
[[ $status -eq 2 ]] || { echo "--test-mode maybe: exit $status, expected 2"; exit 1; }
grep -q -- "--test-mode takes on or off" "$work/err" || { echo "no message naming --test-mode"; exit 1; }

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
