#!/usr/bin/env bash
# Wrong command-line input and flows that do not read stop the app before it runs, with a
# message naming the option or the flow line and exit status 2; a headless run without
# --documents leaves no folder of its own behind. Usage: command_line_checks.sh BIN RESOURCES
set -uo pipefail
app=$1 resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_refused "what the message must hold" ARGS...: exit status 2, the message on stderr,
# and nothing written where the run would write.
expect_refused() {
  local wanted=$1
  shift
  local status=0
  rm -rf "$work/documents"
  TMPDIR="$work/tmp" "$app" --headless --resources "$resources" --documents "$work/documents" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 2 ]] || ! grep -qF -- "$wanted" "$work/err" || [[ -e "$work/documents" ]]; then
    echo "FAILED: $* gave exit $status, wanted 2 and a message with: $wanted"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/tmp" "$work/no_pictures"
printf 'now 2014-08-30 18:12:00\nwait 100\n' >"$work/good.flow"
flow_with() { printf 'wait 100\n%s\n' "$1" >"$work/bad.flow"; echo "$work/bad.flow"; }

for value in abc 100abc -5 1e99; do expect_refused "--run-for" --run-for "$value"; done
for value in x 0 -1 nan 1e308; do expect_refused "--scale" --scale "$value"; done
for value in "2014-02-30 10:00" "2014-08-30 25:61" "2014-13-01 10:00" "2014-08-00 10:00" \
             "2014-08-30 99:99:99"; do
  expect_refused "--now" --now "$value"
done
expect_refused "--resources" --resources "$work/no_pictures"
expect_refused "--flow" --flow "$work"
touch "$work/a_file"
while read -r option value; do
  expect_refused "$option" --run-for 0 "$option" "${value//@WORK@/$work}"
done <<'PATHS'
--dump-state @WORK@/missing/state.json
--dump-state @WORK@/no_pictures
--screenshot @WORK@/missing/screen.png
--screenshot @WORK@/no_pictures
--camera @WORK@/missing.png
--ca-file @WORK@/missing.pem
--ca-file @WORK@/no_pictures
--documents @WORK@/a_file
--documents @WORK@/a_file/documents
--documents /proc/zolbi-documents
--temporary @WORK@/a_file
--photo-library @WORK@/a_file/pictures
PATHS
while IFS= read -r line; do
  expect_refused "bad.flow:2" --flow "$(flow_with "$line")"
done <<'LINES'
jump 3
alert "了解
key home
tap 700,100
tap -1,10
drag 10,10 10,2000
drag 10,10 20,20 -1
wait -5
wait 86400001
now 2014-02-30 10:00
expect nothing 1
expect value testMode {"a":
key back
LINES

status=0
"$app" --help >"$work/out" 2>"$work/err" || status=$?
if [[ $status -ne 0 ]] || ! grep -q -- "^usage: zolbi-dedu" "$work/out"; then
  echo "FAILED: --help gave exit $status and did not print the usage"
  failures=$((failures + 1))
fi

# Without --documents a headless run makes a folder of its own and removes it at exit, also when
# it is stopped by a signal. Job control keeps SIGINT for the background run.
set -m
for signal in none TERM INT; do
  status=0
  TMPDIR="$work/tmp" "$app" --headless --offline --resources "$resources" \
    --run-for "$([[ $signal == none ]] && echo 0 || echo 604800000)" >/dev/null 2>&1 &
  pid=$!
  if [[ $signal != none ]]; then
    for _ in $(seq 200); do
      [[ -n "$(ls -A "$work/tmp")" ]] && break
      sleep 0.05
    done
    kill -s "$signal" "$pid"
  fi
  wait "$pid" || status=$?
  wanted=$([[ $signal == none ]] && echo 0 || echo $((128 + $(kill -l "$signal"))))
  if [[ $status -ne $wanted || -n "$(ls -A "$work/tmp")" ]]; then
    echo "FAILED: a run without --documents ended by $signal gave exit $status (wanted $wanted)" \
      "and left: $(ls -A "$work/tmp")"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]]
