# Sourced by the stages that work in a clean minimal Debian root
# (scripts/package-test.sh, scripts/setup-test.sh). Needs root.
#
#   pedir_root STAGE        ends the stage unless it runs as root
#   herramientas PACKAGE... installs those of the host's packages that are
#                           missing (apt, waiting for another's lock)
#   falla MESSAGE...        "FAIL: MESSAGE" on stderr, and ends the stage
#   raiz_base               makes $cache/base once: debootstrap minbase of this
#                           machine's release, from its own Debian mirror
#   montar_raiz R UPPER LAYER...
#                           mounts at R the writable layer UPPER (a folder
#                           it makes, so one that must not be there yet)
#                           over the given read-only layers (top first), with /dev,
#                           /proc, a fresh /tmp and /run, and apt's archives
#                           kept in $cache/archives, so a package is
#                           downloaded once; only inside a mount namespace
#                           of the caller's own (en_espacio)
#   en_espacio "$@"         runs the calling script again in such a namespace,
#                           with VELTOEP_EN_ESPACIO and VELTOEP_RUN_CORTO set,
#                           and ends with its status
#   en_raiz R CMD...        runs CMD in R as root with a bare environment
#
# The root's /run is a short folder of the host's (VELTOEP_RUN_CORTO, under
# /tmp): a compositor's socket made in it is reached from the host by a path
# within the 107 bytes of a Unix socket's, wherever the checkout is.
cache=${VELTOEP_ROOT_CACHE:-/var/cache/veltoep-pkgtest}

pedir_root() {
    ((EUID == 0)) && return 0
    echo "$1: needs root (debootstrap, chroot)" >&2
    exit 1
}

herramientas() {
    local p faltan=()
    for p in "$@"; do
        [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
            faltan+=("$p")
    done
    ((${#faltan[@]})) || return 0
    echo "Installing: ${faltan[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1800)
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${faltan[@]}"
}

falla() {
    echo "FAIL: $*" >&2
    exit 1
}

raiz_base() {
    [[ -f "$cache/base/.lista" ]] && return 0
    . /etc/os-release
    # This machine's own mirror for its release's main component.
    local mirror
    mirror=$(apt-cache policy | awk -v s="$VERSION_CODENAME/main" \
        '$3 == s && $4 == "amd64" && $5 == "Packages" { print $2; exit }')
    [[ -n "$mirror" ]] || { echo "clean root: no Debian mirror in apt's sources" >&2; return 1; }
    echo "Making the minimal root (debootstrap minbase $VERSION_CODENAME), once"
    # What an interrupted debootstrap left, its own mounts first.
    umount -R "$cache/base.nueva" 2>/dev/null || true
    for m in proc sys dev/pts dev; do umount -l "$cache/base.nueva/$m" 2>/dev/null || true; done
    rm -rf --one-file-system "$cache/base.nueva"
    mkdir -p "$cache/debs" "$cache/archives/partial"
    debootstrap --variant=minbase --cache-dir="$cache/debs" \
        "$VERSION_CODENAME" "$cache/base.nueva" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log" >&2; return 1; }
    chroot "$cache/base.nueva" apt-get clean
    touch "$cache/base.nueva/.lista"
    rm -rf --one-file-system "$cache/base"
    mv "$cache/base.nueva" "$cache/base"
}

en_espacio() {
    local corto estado=0
    corto=$(mktemp -d /tmp/veltoep-run.XXXXXX)
    VELTOEP_EN_ESPACIO=1 VELTOEP_RUN_CORTO=$corto \
        unshare --mount --propagation private "$0" "$@" || estado=$?
    rmdir "$corto" 2>/dev/null || true
    exit "$estado"
}

montar_raiz() {
    local r=$1 superior=$2 capas
    shift 2
    capas=$(
        IFS=:
        echo "$*"
    )
    mkdir "$superior" "$superior.trabajo"
    mkdir -p "$r"
    mount -t overlay overlay -o "lowerdir=$capas,upperdir=$superior,workdir=$superior.trabajo" "$r"
    mount --rbind /dev "$r/dev"
    mount -t proc proc "$r/proc"
    mount -t tmpfs tmpfs "$VELTOEP_RUN_CORTO"
    mount --bind "$VELTOEP_RUN_CORTO" "$r/run"
    mount -t tmpfs tmpfs "$r/tmp"
    mkdir -p "$cache/archives/partial"
    mount --bind "$cache/archives" "$r/var/cache/apt/archives"
    cp /etc/resolv.conf "$r/etc/resolv.conf"
    # No daemon of an installed package starts in the root.
    printf '#!/bin/sh\nexit 101\n' >"$r/usr/sbin/policy-rc.d"
    chmod 755 "$r/usr/sbin/policy-rc.d"
}

en_raiz() {
    local r=$1
    shift
    chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}
