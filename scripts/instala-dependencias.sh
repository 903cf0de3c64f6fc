#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the project needs on a fresh Debian 12 machine (as root, or
# through sudo when it is there).
set -e
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
PACOTES="cmake g++ make qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-translations-l10n \
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra locales libc-l10n time \
  xvfb xauth imagemagick poppler-utils cups printer-driver-cups-pdf libicu-dev ccache \
  dpkg-dev file desktop-file-utils appstream man-db groff-base \
  python3 python3-vobject python3-gi gir1.2-ebookcontacts-1.2 adwaita-qt6 \
  clang libclang-rt-14-dev clang-format-14"
FALTAM=""
for p in $PACOTES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || FALTAM="$FALTAM $p"
done
if [ -n "$FALTAM" ]; then
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $FALTAM
fi
# Portuguese locale, for the date line's names and the benchmarks' `sort`.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf8$'; then
  $SUDO sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
