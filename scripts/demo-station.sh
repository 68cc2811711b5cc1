#!/usr/bin/env bash
# Starts the built station (in build/, or $BUILD_DIR) on the demo shop.
# The station reads its registry from the XDG configuration folders; here
# they point at demo-only folders in the build tree, so nothing of the
# user's own configuration is read or written. Without a display it serves
# its screen through Qt's VNC platform on $VELTOEP_VNC_PUERTO (5900).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=$build/demo-xdg
mkdir -p "$demo/run"
chmod 700 "$demo/run"
export XDG_CONFIG_DIRS=$demo/etc
export XDG_CONFIG_HOME=$demo/config
export XDG_RUNTIME_DIR=$demo/run
# The demo shop keeps its prices in US dollars with a decimal comma, as its
# regional settings say; a real station takes the machine's own.
# (Set for the station alone: the shell may not have that locale installed.)
station=(env LC_ALL=es_EC.UTF-8 "$build/veltoep")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    port=${VELTOEP_VNC_PUERTO:-5900}
    # Qt's VNC server takes no address and no password: it listens on every
    # address of the machine, so say so.
    cat >&2 <<MSG
No display: serving the station's screen through VNC on port $port.
Connect a VNC viewer to localhost:$port (vncviewer localhost::$port);
from another machine, through SSH:
    ssh -L $port:localhost:$port $(hostname)
It has no password and listens on every address of this machine: block
port $port from the network where that matters. End it with Ctrl+C.
MSG
    export QT_QPA_PLATFORM="vnc:size=800x600:port=$port"
fi
exec "${station[@]}"
