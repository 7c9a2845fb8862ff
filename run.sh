#!/usr/bin/env bash
# Builds the suite and starts one of its programs with an example file.
#   ./run.sh [programa] [fichero]
# Programs: ortivan (axis, the default), lumbrex (grade line), carvolt
# (superelevation), sectiva (cross sections). Without a display the program
# runs in a virtual X server; a screenshot of its window is saved as PNG and
# its path printed.
set -euo pipefail
cd "$(dirname "$0")"
raiz=$(pwd)

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 4)"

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

disponibles=()
for p in "${programas[@]}"; do
  [ -x "build/bin/$p" ] && disponibles+=("$p")
done

if [ ${#disponibles[@]} -eq 0 ]; then
  echo "Todavía no hay ningún programa de la suite construido."
  echo "Programas previstos:"
  for p in "${programas[@]}"; do echo "  $p: ${descripcion[$p]}"; done
  exit 0
fi

programa=${1:-}
if [ -z "$programa" ]; then
  programa=${disponibles[0]}
fi
if [ ! -x "build/bin/$programa" ]; then
  echo "No existe el programa '$programa'. Programas disponibles:" >&2
  for p in "${disponibles[@]}"; do echo "  $p: ${descripcion[$p]:-}" >&2; done
  exit 2
fi

fichero=${2:-${ejemplo[$programa]:-}}
argumentos=()
if [ -n "$fichero" ]; then
  if [ ! -e "$fichero" ]; then
    echo "No existe el fichero '$fichero'." >&2
    exit 2
  fi
  argumentos+=("$(cd "$(dirname "$fichero")" && pwd)/$(basename "$fichero")")
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "build/bin/$programa" "${argumentos[@]}"
fi

mkdir -p capturas
png="$raiz/capturas/$programa-$(date +%Y%m%d-%H%M%S).png"
export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$raiz/scripts/captura.sh" "$png" "build/bin/$programa" "${argumentos[@]}"
