#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the window, the simulator's plots and the
# Android source checks need; the game server's PostgreSQL store needs libpq, its tests a PostgreSQL
# 15 server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(
  build-essential cmake ninja-build pkg-config git
  libfmt-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libboost-dev libcpp-httplib-dev libstb-dev
  libtinyxml2-dev libmuparserx-dev libpq-dev postgresql-15
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth imagemagick jq python3 hyperfine
  python3-matplotlib
  default-jdk-headless junit4
)
exec "$root/scripts/install-packages.sh" "${packages[@]}"
