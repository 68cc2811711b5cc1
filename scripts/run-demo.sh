#!/usr/bin/env bash
# Sets everything up and starts the station on the embedded demo shop.
# The station reads its registry from the XDG configuration folders; here
# they point at demo-only folders in the build tree, so nothing of the
# user's own configuration is read or written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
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
    echo "No display: starting the station in a virtual one (xvfb-run); end it with Ctrl+C." >&2
    exec xvfb-run -a "${station[@]}"
fi
exec "${station[@]}"
