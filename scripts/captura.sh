#!/usr/bin/env bash
# Runs inside an X server without a screen: starts a program, waits until its
# window has been drawn, saves a screenshot of that window (not of the whole
# virtual screen) as PNG, closes the program and prints the PNG's path.
#   scripts/captura.sh salida.png programa [argumentos...]
set -uo pipefail
salida=$1
shift

# Top-level windows now on the screen, so that the program's are told apart.
ventanasRaiz() { xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'; }
previas=" $(ventanasRaiz | tr '\n' ' ') "

"$@" &
pid=$!

# The program's main window: among the new top-level windows that are shown,
# the one that says it belongs to the program (_NET_WM_PID, set by GTK), else
# the largest.
ventanaDelPrograma() {
  local mejor="" area=0 propia=0
  for w in $(ventanasRaiz); do
    case "$previas" in *" $w "*) continue ;; esac
    local info
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    local ancho alto esPropia=0
    ancho=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    alto=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$"; then esPropia=1; fi
    if [ "$esPropia" -gt "$propia" ] || { [ "$esPropia" -eq "$propia" ] && [ $((ancho * alto)) -gt "$area" ]; }; then
      mejor=$w
      area=$((ancho * alto))
      propia=$esPropia
    fi
  done
  echo "$mejor"
}

ventana=""
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "El programa terminó antes de mostrar su ventana." >&2
    wait "$pid"
    exit 1
  fi
  ventana=$(ventanaDelPrograma)
  [ -n "$ventana" ] && break
  sleep 0.1
done
if [ -z "$ventana" ]; then
  echo "No apareció ninguna ventana." >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
# Give the program time to lay out and draw its views; it may have opened a
# larger main window meanwhile.
sleep "${QUORVEL_ESPERA_CAPTURA:-3}"
ultima=$(ventanaDelPrograma)
[ -n "$ultima" ] && ventana=$ultima
import -window "$ventana" "$salida"
estado=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ $estado -eq 0 ] && echo "$salida"
exit $estado
