#!/usr/bin/env bash
# Builds one of the suite's programs (only it and what it links) and starts
# it: an editor with an example file, a command with the arguments given.
#   ./run.sh [programa] [fichero]        an editor
#   ./run.sh brelix|landxml|anfitrion [argumentos...]
#   ./run.sh tuneles                     the CAD host with the tunnel module
#   ./run.sh --help
# Editors: ortivan (axis, the default), lumbrex (grade line), carvolt
# (superelevation), sectiva (cross sections). Without a display an editor
# runs in a virtual X server; a screenshot of its window is saved as PNG and
# its path printed. A command without arguments prints its usage. "tuneles"
# opens the host's window with the tunnel module, as a fresh installation
# shows it, on a working copy of the example tunnel (build/tuneles/obra):
# its axis drawing, with the project opened.
set -euo pipefail
cd "$(dirname "$0")"
raiz=$(pwd)

programas=(ortivan lumbrex carvolt sectiva brelix landxml anfitrion tuneles)
declare -A descripcion=(
  [ortivan]="editor del eje en planta (.eje)"
  [lumbrex]="editor del eje en alzado o rasante (.ras)"
  [carvolt]="editor de peraltes (.per)"
  [sectiva]="editor de perfiles transversales (.tra)"
  [brelix]="orden de la biblioteca de conversión (brelix FUNCION ENTRADA SALIDA)"
  [landxml]="orden de la importación de LandXML (landxml lista|eje|rasante|transversales ...)"
  [anfitrion]="el anfitrión CAD del módulo de túneles (anfitrion --load MODULO.so ...)"
  [tuneles]="el anfitrión CAD con el módulo de túneles y el túnel de ejemplo abierto"
)
# The command-line programs take their own arguments.
declare -A orden=([brelix]=1 [landxml]=1 [anfitrion]=1)
# Programs made of several targets: what each builds.
declare -A conjunto=([tuneles]="anfitrion galerix trelmo galerix_editores")
declare -A ejemplo=(
  [ortivan]=ejemplos/variante.eje
  [lumbrex]=ejemplos/variante.ras
  [carvolt]=ejemplos/variante.per
  [sectiva]=ejemplos/variante.tra
)
lista() {
  for p in "$@"; do echo "  $p: ${descripcion[$p]}"; done
}

uso() {
  echo "Uso: ./run.sh [programa] [fichero]"
  echo "     ./run.sh brelix|landxml|anfitrion [argumentos...]"
  echo "     ./run.sh tuneles"
  echo "Compila el programa (y solo lo que necesita) y lo abre; los editores, con"
  echo "un ejemplo de ejemplos/ si no se da un fichero. Sin pantalla, un editor (o"
  echo "tuneles) se abre en un servidor X virtual y se guarda una captura en capturas/."
  echo "tuneles abre el anfitrión con el módulo de túneles, su menú y el túnel de"
  echo "ejemplo (una copia de trabajo en build/tuneles/obra)."
  echo "Programas:"
  lista "${programas[@]}"
}

case "${1:-}" in
  -h|--help) uso; exit 0 ;;
esac

programa=${1:-ortivan}
if [ -z "${descripcion[$programa]+x}" ]; then
  echo "No existe el programa '$programa'. Los programas de la suite son:" >&2
  lista "${programas[@]}" >&2
  exit 2
fi
if [ -z "${orden[$programa]+x}" ] && [ -z "${conjunto[$programa]+x}" ]; then
  fichero=${2:-${ejemplo[$programa]}}
  if [ ! -f "$fichero" ]; then
    echo "No existe el fichero '$fichero'." >&2
    exit 2
  fi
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
nucleos=${QUORVEL_JOBS:-$(nproc 2>/dev/null || echo 4)}

if [ "$programa" = tuneles ]; then
  cmake --build build --target ${conjunto[tuneles]} -j "$nucleos"
  # A working copy of the example tunnel: what the user computes, lists and
  # saves stays there between runs (files missing from it are copied again).
  obra=$raiz/build/tuneles/obra
  mkdir -p "$obra"
  cp -rn ejemplos/tunel/. "$obra/"
  # A fresh installation at each start, laid out from the build's (what the
  # module writes into its installation stays out of the build), with the
  # machine settings as the module's installer leaves them: the "Túneles"
  # menu comes with the first drawing.
  instalacion=$raiz/build/tuneles/instalacion
  rm -rf "$instalacion"
  cp -r build/galerix "$instalacion"
  export QUORVEL_REGISTRO_MAQUINA=$raiz/build/tuneles/maquina
  mkdir -p "$QUORVEL_REGISTRO_MAQUINA"
  cp "$instalacion/registro/registro.reg" "$QUORVEL_REGISTRO_MAQUINA/registro.reg"
  # The start-up script opens the project; then the window is the user's.
  inicio=$raiz/build/tuneles/inicio.txt
  printf 'orden KVR5_GALERIX_ABRIRPROYECTO\nfichero %s\n' "$obra/variante.prj" >"$inicio"
  argumentos=(--gui --load "$instalacion/arx/galerix.so" --drawing "$obra/variante.dxf" --script "$inicio")
  if [ -n "${DISPLAY:-}" ]; then
    exec build/bin/anfitrion "${argumentos[@]}"
  fi
  mkdir -p capturas
  png="$raiz/capturas/tuneles-$(date +%Y%m%d-%H%M%S).png"
  export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
  exec xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1600x1000x24 -nolisten tcp" \
    "$raiz/scripts/captura.sh" "$png" build/bin/anfitrion "${argumentos[@]}"
fi

if ! grep -qx "$programa" <<<"$objetivos"; then
  echo "El programa '$programa' todavía no está construido. Programas disponibles:"
  lista "${disponibles[@]}"
  exit 0
fi

# Only this program and the libraries it links; not the tests or benchmarks.
cmake --build build --target "$programa" -j "$nucleos"

if [ -n "${orden[$programa]+x}" ]; then
  shift
  exec "build/bin/$programa" "$@"
fi

argumentos=("$(cd "$(dirname "$fichero")" && pwd)/$(basename "$fichero")")
if [ -n "${DISPLAY:-}" ]; then
  exec "build/bin/$programa" "${argumentos[@]}"
fi

mkdir -p capturas
png="$raiz/capturas/$programa-$(date +%Y%m%d-%H%M%S).png"
export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$raiz/scripts/captura.sh" "$png" "build/bin/$programa" "${argumentos[@]}"
