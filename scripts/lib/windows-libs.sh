#!/usr/bin/env bash
# Cross-builds for Windows, from Debian's sources in $1/src, the libraries
# the station links: SQLite (static), muparser (static) and Qt's Core, Gui,
# Widgets, Sql (SQLite and ODBC drivers), Test and the Windows platform
# plugin and style (trimmed to those: see below),
# installed into $1/prefix. Qt's host tools (moc, rcc, uic) are Debian's.
# Each library is built once; a stamp file marks it done.
set -euo pipefail
cache=$1
jobs=${WINDOWS_JOBS:-6}
here=$(cd "$(dirname "$0")/../.." && pwd)
toolchain=$here/cmake/mingw-w64-x86_64.cmake
prefix=$cache/prefix
triple=x86_64-w64-mingw32
mkdir -p "$prefix/lib" "$prefix/include" "$cache/build"
run() { nice -n 10 "$@"; }

if [[ ! -f $prefix/.sqlite ]]; then
    # The amalgamation is generated on the build machine, then compiled.
    b=$cache/build/sqlite
    rm -rf "$b" && mkdir -p "$b" && cd "$b"
    "$cache"/src/sqlite3-*/configure --disable-tcl -q >/dev/null
    run make -s -j"$jobs" sqlite3.c sqlite3.h
    run $triple-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA \
        -c sqlite3.c -o sqlite3.o
    $triple-ar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/" 2>/dev/null || cp sqlite3.h "$prefix/include/"
    touch "$prefix/.sqlite"
fi

if [[ ! -f $prefix/.muparser ]]; then
    b=$cache/build/muparser
    rm -rf "$b"
    run cmake -S "$cache"/src/muparser-*/ -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DENABLE_OPENMP=OFF -DENABLE_SAMPLES=OFF \
        -DENABLE_WIDE_CHAR=OFF -DBUILD_TESTING=OFF >/dev/null
    run cmake --build "$b" -j "$jobs" >/dev/null
    cmake --install "$b" >/dev/null
    touch "$prefix/.muparser"
fi

if [[ ! -f $prefix/.qt ]]; then
    b=$cache/build/qtbase
    rm -rf "$b"
    # Only what the station uses: Core, Gui, Widgets, Sql (SQLite, ODBC),
    # Test (the build finds it), the Windows platform plugin and style.
    # Widgets paint in software, so no OpenGL; fonts come from Windows
    # (GDI/DirectWrite), so no FreeType; no network, D-Bus, XML, printing,
    # JPEG/GIF or Vulkan. Debian's source drops the tablet library, so
    # tablet events are off. Qt 6.4 leaves the DirectWrite 3 font database
    # out of Gui without Direct2D, yet the Windows plugin would call it: it
    # goes too (the plugin's default, GDI's font database, stays).
    run cmake -S "$cache"/src/qt6-base-*/ -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF \
        -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_freetype=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
        -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_odbc=ON \
        -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
        -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
        -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
        > "$cache/build/qtbase-configure.log" 2>&1 ||
        { tail -40 "$cache/build/qtbase-configure.log"; exit 1; }
    run cmake --build "$b" -j "$jobs" > "$cache/build/qtbase-build.log" 2>&1 ||
        { grep -m5 -B2 -A8 'error' "$cache/build/qtbase-build.log"; exit 1; }
    cmake --install "$b" >/dev/null
    touch "$prefix/.qt"
fi
