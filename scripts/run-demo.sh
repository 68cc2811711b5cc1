#!/usr/bin/env bash
# Sets everything up and starts the station on the embedded demo shop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
exec "$root/scripts/demo-station.sh"
