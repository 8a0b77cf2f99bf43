#!/usr/bin/env bash
# The README's first command on a machine without a display: scripts/run runs the demo flow
# to its end, exits 0, names every screenshot the demo takes, each one a PNG that is there, and
# closes with its line of success. Usage: scripts_run_headless.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLBI_PORT "$source_dir/scripts/run" >"$out" 2>&1 || status=$?
failures=()
[[ $status -eq 0 ]] || failures+=("exit status $status")
[[ "$(tail -n 1 "$out")" == "run: the demo flow ran to its end; its screenshots are in "* ]] ||
  failures+=("the closing line is not the demo's success")

mapfile -t wanted < <(sed -n 's/^screenshot \([^ ]*\)$/\1/p' "$source_dir/tests/e2e/flows/demo.flow" | sort)
mapfile -t named < <(sed -n 's/^run: screenshot //p' "$out")
names=()
for shot in ${named[@]+"${named[@]}"}; do
  [[ "$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a ]] ||
    failures+=("$shot is named but is no PNG")
  names+=("$(basename "$shot")")
done
[[ "$(printf '%s\n' ${names[@]+"${names[@]}"} | sort)" == "$(printf '%s\n' "${wanted[@]}")" ]] ||
  failures+=("named screenshots ${names[*]-none}, the demo takes ${wanted[*]}")

if [[ ${#failures[@]} -gt 0 ]]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  cat "$out"
  exit 1
fi
