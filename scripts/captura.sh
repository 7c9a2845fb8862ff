#!/usr/bin/env bash
# Runs inside an X server without a screen: starts a program, waits until its
# window has been drawn, saves a screenshot of the screen as PNG, closes the
# program and prints the PNG's path.
#   scripts/captura.sh salida.png programa [argumentos...]
set -uo pipefail
salida=$1
shift
"$@" &
pid=$!
ventana=""
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "El programa terminó antes de mostrar su ventana." >&2
    wait "$pid"
    exit 1
  fi
  ventana=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ && $0 !~ /has no name/ {print $1; exit}')
  [ -n "$ventana" ] && break
  sleep 0.1
done
if [ -z "$ventana" ]; then
  echo "No apareció ninguna ventana." >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
# Give the program time to lay out and draw its views.
sleep "${QUORVEL_ESPERA_CAPTURA:-3}"
import -window root "$salida"
estado=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ $estado -eq 0 ] && echo "$salida"
exit $estado
