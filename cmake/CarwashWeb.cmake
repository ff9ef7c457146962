# Options of the web build (emscripten): every object is compiled for threads (the plug-in
# stand-ins keep their worker threads as Web Workers), with C++ exceptions (the JSON readers
# catch them), and the programs link against the libraries that scripts/web_deps.sh built.
set(CARWASH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "the web build's libraries (scripts/web_deps.sh)")
set(CARWASH_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "the assets packaged into the page (built by the native build)")
# The tests read the native build's assets too.
set(CARWASH_ASSET_DIR "${CARWASH_WEB_ASSETS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${CARWASH_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${CARWASH_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${CARWASH_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

target_compile_options(carwash_options INTERFACE -pthread -fexceptions)
target_link_options(carwash_options INTERFACE -pthread -fexceptions -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=4
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576 -sFETCH=1 -sFORCE_FILESYSTEM=1
  "@${CMAKE_SOURCE_DIR}/engine/backends/web/link_settings.rsp")
# SDL 2.26 on emscripten 3.1.6 needs two library functions kept (in a response file: their "$"
# does not pass through CMake and the shell).
# Test programs run under node: 3.1.6's loader needs node's own fetch off, and a runner that
# passes no flag node 20 refuses.
find_program(CARWASH_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CARWASH_NODE};--no-experimental-fetch")
