#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, test and run.
# Safe to run again: it does nothing when everything is present. Runs as root
# (sudo need not be installed) or as a user who may use sudo.
set -euo pipefail

PAQUETES=(
  build-essential cmake ninja-build pkg-config
  clang clang-format
  libwxgtk3.2-dev wx3.2-i18n libgtk-3-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libftgl-dev libfreetype-dev
  libhpdf-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick xdotool
  fonts-liberation fonts-dejavu-core fontconfig
  locales
  python3 python3-ezdxf python3-shapely libxml2-utils
  gettext xdg-utils
  mdbtools mdbtools-dev
  libxlsxwriter-dev libzip-dev cups-client poppler-utils qpdf python3-docx python3-openpyxl
)

# Runs a command as root: directly when we are root, else through sudo; when
# neither is possible, says what to run and stops.
comoRoot() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    {
      echo "Para instalar lo que falta hace falta ser root, y sudo no está instalado."
      echo "Ejecute como root (por ejemplo con 'su -'):"
      echo "  $*"
      echo "y vuelva a lanzar esta orden; o instale sudo y dé permiso a su usuario."
    } >&2
    exit 1
  fi
}

faltan=()
for p in "${PAQUETES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  comoRoot apt-get update -q
  comoRoot apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi

# The readers and writers are tested under a Spanish locale too.
if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  if ! grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'es_ES.UTF-8 UTF-8' | comoRoot tee -a /etc/locale.gen >/dev/null
  fi
  comoRoot locale-gen >/dev/null
fi
