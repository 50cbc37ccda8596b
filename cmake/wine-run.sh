#!/bin/sh
# Runs a 32-bit Windows binary under wine, quietly, in the build's own prefix.
: "${WINEPREFIX:=${KIT_WINEPREFIX:-$HOME/.wine-voltkit}}"
export WINEPREFIX WINEDEBUG=-all WINEARCH=win32
exec wine "$@"
