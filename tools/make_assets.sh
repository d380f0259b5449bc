#!/usr/bin/env bash
# Remakes every sprite and sound of the game and the catalogue assets/ART.md.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/install-tool-deps.sh"
# Debian's interpreter, which sees Debian's python3-pil whatever python3 is first on PATH.
py=/usr/bin/python3
"$py" "$here/make_sprites.py"
"$py" "$here/make_sounds.py"
"$py" "$here/make_catalogue.py"
