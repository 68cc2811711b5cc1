# Sourced by the scripts that run Windows programs under Wine.

# Installs the Debian packages given that are missing (idempotent).
instalar_paquetes() {
    local faltan=() p
    for p in "$@"; do
        [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
            faltan+=("$p")
    done
    ((${#faltan[@]})) || return 0
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${faltan[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${faltan[@]}" >/dev/null
}

# A display and a fresh Wine prefix in the folder $1, for the whole run: one
# Xvfb (screen $2, default 1024x768x24) and one wineserver kept running.
# No Mono or Gecko downloads, no crash dialog (a crash would wait for a
# click until the test's time-out). terminar_wine ends both. The wineserver
# creates the files with its umask, 077: Wine makes a file's access list
# from its mode, and a Windows profile is its user's alone.
wine_xvfb=
iniciar_wine() {
    local carpeta=$1
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${2:-1024x768x24}" 3>"$carpeta/display" 2>/dev/null &
    wine_xvfb=$!
    for _ in $(seq 100); do [[ -s $carpeta/display ]] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$carpeta/display")
    export WINEPREFIX=$carpeta/wine WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    (umask 077 && wineserver -p)
    wine wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
}

# localidad_wine LOCALE: the prefix's system locale (es_EC), for all of its
# processes, as a Windows user has one set of regional settings. Wine takes
# a process's locale from the environment it starts in (LC_ALL: the host
# needs no such locale) and keeps one copy of the regional values, in the
# user's registry, which each process started in another locale rewrites
# into its own while the rest read it as they go: a station in es-EC then
# writes "$2.70". The services and the desktop keep the environment they
# started in and start more processes in it, so the prefix is ended and
# booted again in the new locale.
localidad_wine() {
    export LANG=$1.UTF-8 LC_ALL=$1.UTF-8 2>/dev/null
    wineserver -k 2>/dev/null || true
    (umask 077 && wineserver -p)
    wine cmd /c exit >/dev/null 2>&1
}

# comprobar_localidad_wine: fails, naming them, if any of the prefix's
# processes runs in a locale other than the one localidad_wine set. A
# process starts in its parent's locale, or in this script's, so the ones
# still running are the ones to check.
comprobar_localidad_wine() {
    local p entorno ajeno=0
    for p in $(procesos_wine .); do
        # Nothing to read once it has ended (a zombie's is empty).
        entorno=$(tr '\0' '\n' 2>/dev/null <"/proc/$p/environ") && [[ -n $entorno ]] || continue
        grep -qxF "LC_ALL=$LC_ALL" <<<"$entorno" && continue
        echo "wine: $(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline" | sed 's/ *$//') runs in another locale" \
            "than LC_ALL=$LC_ALL: $(grep -E '^(LANG|LC_[A-Z]+)=' <<<"$entorno" | tr '\n' ' ')" >&2
        ajeno=1
    done
    return $ajeno
}

terminar_wine() {
    wineserver -k 2>/dev/null || true
    [[ -z $wine_xvfb ]] || kill "$wine_xvfb" 2>/dev/null || true
    wine_xvfb=
}

# procesos_wine PATTERN: the ids of this prefix's processes whose command
# line matches PATTERN (pgrep -f), one a line; none of another prefix's.
procesos_wine() {
    local p
    for p in $(pgrep -f "$1"); do
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
    return 0
}
