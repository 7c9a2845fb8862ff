#!/usr/bin/env bash
# Builds one of the suite's programs (only it and what it links) and starts
# it with an example file.
#   ./run.sh [programa] [fichero]
# Programs: ortivan (axis, the default), lumbrex (grade line), carvolt
# (superelevation), sectiva (cross sections). Without a display the program
# runs in a virtual X server; a screenshot of its window is saved as PNG and
# its path printed.
set -euo pipefail
cd "$(dirname "$0")"
raiz=$(pwd)

programas=(ortivan lumbrex carvolt sectiva)
declare -A descripcion=(
  [ortivan]="editor del eje en planta (.eje)"
  [lumbrex]="editor del eje en alzado o rasante (.ras)"
  [carvolt]="editor de peraltes (.per)"
  [sectiva]="editor de perfiles transversales (.tra)"
)
declare -A ejemplo=(
  [ortivan]=ejemplos/variante.eje
  [lumbrex]=ejemplos/variante.ras
  [carvolt]=ejemplos/variante.per
  [sectiva]=ejemplos/variante.tra
)
lista() {
  for p in "$@"; do echo "  $p: ${descripcion[$p]}"; done
}

programa=${1:-ortivan}
if [ -z "${descripcion[$programa]+x}" ]; then
  echo "No existe el programa '$programa'. Los programas de la suite son:" >&2
  lista "${programas[@]}" >&2
  exit 2
fi
fichero=${2:-${ejemplo[$programa]}}
if [ ! -f "$fichero" ]; then
  echo "No existe el fichero '$fichero'." >&2
  exit 2
fi

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The programs that the build knows of (each is a target of its own).
objetivos=$(cmake --build build --target help 2>/dev/null | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p')
disponibles=()
for p in "${programas[@]}"; do
  grep -qx "$p" <<<"$objetivos" && disponibles+=("$p")
done
if [ ${#disponibles[@]} -eq 0 ]; then
  echo "Todavía no hay ningún programa de la suite construido."
  echo "Programas previstos:"
  lista "${programas[@]}"
  exit 0
fi
if ! grep -qx "$programa" <<<"$objetivos"; then
  echo "El programa '$programa' todavía no está construido. Programas disponibles:"
  lista "${disponibles[@]}"
  exit 0
fi

# Only this program and the libraries it links; not the tests or benchmarks.
cmake --build build --target "$programa" -j "${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 4)}"

argumentos=("$(cd "$(dirname "$fichero")" && pwd)/$(basename "$fichero")")
if [ -n "${DISPLAY:-}" ]; then
  exec "build/bin/$programa" "${argumentos[@]}"
fi

mkdir -p capturas
png="$raiz/capturas/$programa-$(date +%Y%m%d-%H%M%S).png"
export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$raiz/scripts/captura.sh" "$png" "build/bin/$programa" "${argumentos[@]}"
