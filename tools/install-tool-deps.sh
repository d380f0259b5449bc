#!/usr/bin/env bash
# Installs the Debian packages the art scripts need (not needed to build or run the game).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(python3 python3-pil vorbis-tools)
exec "$root/scripts/install-packages.sh" "${packages[@]}"
