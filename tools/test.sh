#!/usr/bin/env bash
# Runs `make check` (lint, format and types), then the test layers in order (C++,
# unit, stand-ins, end-to-end, desktop), each with its own runner's summary, and fails
# when any of them fails. Every layer runs even when an earlier one failed, so one run
# shows everything that is broken.
set -uo pipefail
cd "$(dirname "$0")/.."
REPORTER=${REPORTER:-spec}
logdir=build/test-logs
mkdir -p "$logdir"

declare -a names=() codes=()
layer() {
  local name=$1; shift
  echo
  echo "=== $name ==="
  "$@" 2>&1 | tee "$logdir/$name.log"
  local code=${PIPESTATUS[0]}
  names+=("$name"); codes+=("$code")
}

layer check make --no-print-directory --keep-going check
layer cpp bash -c 'cd build/devstack/cmake && ctest --output-on-failure'
layer unit node --test --test-reporter="$REPORTER" tests/unit/
layer devstack node --test --test-reporter="$REPORTER" tests/devstack/
layer e2e node tests/e2e/run.mjs
layer desktop node --test --test-reporter="$REPORTER" tests/desktop/

# One closing line over all layers.
passed=0 failed=0
if read -r p f < <(sed -nE 's/.*[0-9]+% tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' "$logdir/cpp.log" | tail -1); then
  passed=$((passed + p - f)); failed=$((failed + f))
fi
for l in unit devstack e2e desktop; do
  p=$(sed -nE 's/^(# |ℹ )pass ([0-9]+)$/\2/p' "$logdir/$l.log" | tail -1)
  f=$(sed -nE 's/^(# |ℹ )fail ([0-9]+)$/\2/p' "$logdir/$l.log" | tail -1)
  passed=$((passed + ${p:-0})); failed=$((failed + ${f:-0}))
done

status=0
echo
for i in "${!names[@]}"; do
  if [ "${codes[$i]}" -eq 0 ]; then echo "layer ${names[$i]}: ok"; else echo "layer ${names[$i]}: FAILED (exit ${codes[$i]})"; status=1; fi
done
echo "all layers: $passed passed, $failed failed"
exit $status
