#!/usr/bin/env bash
# Builds the C libraries of the web build once, from Debian's source packages, with emscripten:
# zlib, libogg, libvorbis, FreeType, HarfBuzz, SDL2, SDL2_ttf, SQLite and GoogleTest (for the
# unit tests built to wasm). Everything is compiled with -pthread, as the program is.
#   scripts/web_deps.sh [deps-dir]      (default build-web/deps; prints nothing when up to date)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${1:-$root/build-web/deps}"
prefix="$deps/prefix"
src="$deps/src"
stamp="$prefix/.built-2"
[[ -f "$stamp" ]] && exit 0
jobs="${CARWASH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
flags="-O2 -pthread"
# emscripten's JavaScript tools find their node modules (acorn) in Debian's folder only through this.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$src" "$prefix/include" "$prefix/lib/pkgconfig"

# --- sources: Debian's source packages (a deb-src line is added when there is none)
packages=(zlib libogg libvorbis freetype harfbuzz libsdl2 libsdl2-ttf sqlite3)
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "apt has no deb-src line: add one for Debian's main archive (as root), then try again" >&2
    exit 1
  fi
  cat > /etc/apt/sources.list.d/carwash-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
fi
(cd "$src" && apt-get source --download-only -qq "${packages[@]}" 2>/dev/null)
unpack() { # unpack <orig tarball glob> -> prints the folder it made
  local tarball
  tarball=$(ls "$src"/$1 | head -1)
  local dir
  dir=$(tar tf "$tarball" | head -1 | cut -d/ -f1)
  [[ -d "$src/$dir" ]] || tar xf "$tarball" -C "$src"
  echo "$src/$dir"
}
pc() { # pc <name> <libs> [requires]
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for the web build
Version: 0
Requires: ${3:-}
Cflags: -I\${prefix}/include ${4:-}
Libs: -L\${prefix}/lib $2
EOF
}
archive() { # archive <lib> <objects...>
  local lib="$1"; shift
  rm -f "$prefix/lib/$lib"
  emar rcs "$prefix/lib/$lib" "$@"
}
compile() { # compile <out dir> <cflags> <sources...>: every source to an object, in parallel
  local out="$1" cflags="$2"; shift 2
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c 'emcc '"$flags $cflags"' -c "{}" -o "'"$out"'/$(basename "{}").o"'
}

# --- zlib and libogg: their CMake files fail under emscripten, so their sources are built directly
z=$(unpack 'zlib_*.orig.tar.*')
compile "$deps/obj/zlib" "-DHAVE_UNISTD_H -DZ_HAVE_UNISTD_H -DHAVE_STDARG_H" $(ls "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c)
archive libz.a "$deps"/obj/zlib/*.o
cp "$z"/zlib.h "$z"/zconf.h "$prefix/include/"
pc zlib "-lz"

ogg=$(unpack 'libogg_*.orig.tar.*')
mkdir -p "$prefix/include/ogg"
cp "$ogg"/include/ogg/ogg.h "$ogg"/include/ogg/os_types.h "$prefix/include/ogg/"
cat > "$prefix/include/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
compile "$deps/obj/ogg" "-I$prefix/include" "$ogg"/src/framing.c "$ogg"/src/bitwise.c
archive libogg.a "$deps"/obj/ogg/*.o
pc ogg "-logg"

vorbis=$(unpack 'libvorbis_*.orig.tar.*')
vorbis_sources=()
for f in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry res0 \
         sharedbook smallft synthesis vorbisenc window; do vorbis_sources+=("$vorbis/lib/$f.c"); done
compile "$deps/obj/vorbis" "-I$prefix/include -I$vorbis/include -I$vorbis/lib" "${vorbis_sources[@]}" "$vorbis/lib/vorbisfile.c"
archive libvorbis.a $(ls "$deps"/obj/vorbis/*.o | grep -v vorbisfile)
archive libvorbisfile.a "$deps"/obj/vorbis/vorbisfile.c.o
mkdir -p "$prefix/include/vorbis"
cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
pc vorbis "-lvorbis -lm" ogg
pc vorbisfile "-lvorbisfile" vorbis

# --- FreeType (on the zlib above: its own copy would define get_crc_table twice)
ft=$(unpack 'freetype_*.orig.tar.xz')
emcmake cmake -S "$ft" -B "$deps/obj/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build "$deps/obj/freetype" -j "$jobs" --target install >/dev/null
pc freetype2 "-lfreetype" zlib "-I\${prefix}/include/freetype2"

# --- HarfBuzz: its one-file build, with FreeType
hb=$(unpack 'harfbuzz_*.orig.tar.xz')
mkdir -p "$deps/obj/harfbuzz" "$prefix/include/harfbuzz"
em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -I"$prefix/include/freetype2" \
  -c "$hb/src/harfbuzz.cc" -o "$deps/obj/harfbuzz/harfbuzz.o"
archive libharfbuzz.a "$deps/obj/harfbuzz/harfbuzz.o"
cp "$hb"/src/hb*.h "$prefix/include/harfbuzz/"
pc harfbuzz "-lharfbuzz" freetype2 "-I\${prefix}/include/harfbuzz"

# --- SDL2 (CMake knows emscripten) and SDL2_ttf (one source file, shaping with HarfBuzz)
sdl=$(unpack 'libsdl2_*.orig.tar.gz')
emcmake cmake -S "$sdl" -B "$deps/obj/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON >/dev/null
cmake --build "$deps/obj/sdl2" -j "$jobs" --target install >/dev/null
ttf=$(unpack 'libsdl2-ttf_*.orig.tar.xz')
mkdir -p "$deps/obj/ttf"
emcc $flags -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" \
  -c "$ttf/SDL_ttf.c" -o "$deps/obj/ttf/SDL_ttf.o"
archive libSDL2_ttf.a "$deps/obj/ttf/SDL_ttf.o"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"
pc SDL2_ttf "-lSDL2_ttf" "sdl2 harfbuzz freetype2" "-I\${prefix}/include/SDL2"

# --- SQLite: its one-file source is made by its own build (native, with tclsh), then compiled
sq=$(unpack 'sqlite3_*.orig.tar.xz')
if [[ ! -f "$deps/obj/sqlite-native/sqlite3.c" ]]; then
  mkdir -p "$deps/obj/sqlite-native"
  (cd "$deps/obj/sqlite-native" && "$sq/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
fi
mkdir -p "$deps/obj/sqlite"
emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION=1 -DSQLITE_THREADSAFE=1 -c "$deps/obj/sqlite-native/sqlite3.c" -o "$deps/obj/sqlite/sqlite3.o"
archive libsqlite3.a "$deps/obj/sqlite/sqlite3.o"
cp "$deps/obj/sqlite-native/sqlite3.h" "$prefix/include/"
pc sqlite3 "-lsqlite3"

# --- header-only libraries: stb and nlohmann-json, copied so no host header folder is searched
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/*.h "$prefix/include/stb/"
mkdir -p "$deps/obj/stb"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
  > "$deps/obj/stb/stb.c"
emcc $flags -I"$prefix/include/stb" -c "$deps/obj/stb/stb.c" -o "$deps/obj/stb/stb.o"
archive libstb.a "$deps/obj/stb/stb.o"
pc stb "-lstb" "" "-I\${prefix}/include/stb"
rm -rf "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/lib/cmake/nlohmann_json"
cat > "$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<EOF
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF
echo 'set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)' > "$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake"

# --- GoogleTest, from Debian's source copy, for the unit tests built to wasm
emcmake cmake -S /usr/src/googletest -B "$deps/obj/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_GMOCK=ON >/dev/null
cmake --build "$deps/obj/googletest" -j "$jobs" --target install >/dev/null

touch "$stamp"
echo "web dependencies built into $prefix"
