#!/usr/bin/env bash
# Builds the suite and runs every test. GUI tests run in a virtual X server.
#   ./test.sh             normal build (build/)
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build (build-san/)
#   ./test.sh --tsan      ThreadSanitizer build (build-tsan/) of the code that runs on
#                         threads: only the test programs labelled "hilos" are built and run
#   ./test.sh --clang     clang build (build-clang/), every warning an error
# With QUORVEL_SOLO_COMPILA=1 the tests are not run (CI compiles with clang only).
# Extra arguments after the mode go to ctest (e.g. -R Registro).
# QUORVEL_BUILD_DIR and QUORVEL_JOBS choose another build folder and job count.
set -euo pipefail
cd "$(dirname "$0")"

modo=normal
case "${1:-}" in
  --sanitize) modo=sanitize; shift ;;
  --tsan) modo=tsan; shift ;;
  --clang) modo=clang; shift ;;
esac

./scripts/setup.sh

nucleos=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 4)}
objetivos=()
pruebas=()
lanzador=()
case "$modo" in
  sanitize)
    dir=${QUORVEL_BUILD_DIR:-build-san}
    opciones=(-DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
  tsan)
    dir=${QUORVEL_BUILD_DIR:-build-tsan}
    opciones=(-DQUORVEL_TSAN=ON -DQUORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    objetivos=(--target pruebas_hilos)
    pruebas=(-L hilos)
    # Any report fails its test. The runtime needs the usual memory layout,
    # which some kernels' address randomisation breaks.
    export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
    if setarch "$(uname -m)" -R true >/dev/null 2>&1; then
      lanzador=(setarch "$(uname -m)" -R)
    fi
    ;;
  clang)
    dir=${QUORVEL_BUILD_DIR:-build-clang}
    opciones=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug)
    ;;
  *)
    dir=${QUORVEL_BUILD_DIR:-build}
    opciones=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
esac

cmake -S . -B "$dir" -G Ninja "${opciones[@]}" >/dev/null
cmake --build "$dir" -j "$nucleos" "${objetivos[@]}"
if [ "${QUORVEL_SOLO_COMPILA:-0}" = 1 ]; then
  exit 0
fi

# Tests never touch the real settings: both roots live in a scratch folder.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QUORVEL_REGISTRO_MAQUINA="$tmp/registro-maquina"
export QUORVEL_REGISTRO_USUARIO="$tmp/registro-usuario"
export HOME="$tmp/casa"
mkdir -p "$HOME"
export LIBGL_ALWAYS_SOFTWARE=1
export NO_AT_BRIDGE=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

# A random first display number: several test runs on one machine must not
# race for the same free number (the loser would run its tests on the
# winner's server, which may go away under them). -noreset: the server
# would otherwise reset whenever its last client leaves (as before a test that
# runs alone) and refuse the next test that connects during the reset.
xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" \
  "${lanzador[@]}" ctest --test-dir "$dir" --output-on-failure -j "$nucleos" "${pruebas[@]}" "$@"
