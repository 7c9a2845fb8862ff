#!/usr/bin/env bash
# Fuzzes the readers with clang's libFuzzer in build-fuzz/.
#   scripts/fuzz.sh [seconds per target] [target...]
# Each target starts from its seed files and keeps what it finds in
# build-fuzz/corpus/<target>/; a fault leaves its input in build-fuzz/fallos/.
set -euo pipefail
cd "$(dirname "$0")/.."

segundos=${1:-60}
shift || true
objetivos=("$@")
if [ ${#objetivos[@]} -eq 0 ]; then
  objetivos=(registro_lectura_fuzz registro_ida_vuelta_fuzz)
fi
declare -A semillas=(
  [registro_lectura_fuzz]=platform/tests/data/registro
  [registro_ida_vuelta_fuzz]=platform/tests/data/registro
)

dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${QUORVEL_JOBS:-$(nproc)}" --target "${objetivos[@]}"
mkdir -p "$dir/fallos"
for o in "${objetivos[@]}"; do
  mkdir -p "$dir/corpus/$o"
  "$dir/bin/$o" -max_total_time="$segundos" -artifact_prefix="$dir/fallos/$o-" \
    "$dir/corpus/$o" "${semillas[$o]}"
done
