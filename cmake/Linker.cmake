# The linker of the native builds: lld where the compiler can use it (scripts/setup installs it).
# The test programs link the whole game and engine archives, with debug information in the
# sanitizer build, and lld links them in a fraction of GNU ld's time. An empty TARNBOLT_LINKER keeps
# the compiler's default; the web build always links with emscripten's own wasm-ld.
set(TARNBOLT_LINKER "lld" CACHE STRING "The linker to link with (-fuse-ld=NAME); empty for the compiler's default")
if(TARNBOLT_LINKER AND NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${TARNBOLT_LINKER}" TARNBOLT_LINKER_${TARNBOLT_LINKER}_WORKS)
  if(TARNBOLT_LINKER_${TARNBOLT_LINKER}_WORKS)
    add_link_options("-fuse-ld=${TARNBOLT_LINKER}")
  else()
    message(WARNING "The compiler cannot link with -fuse-ld=${TARNBOLT_LINKER} (scripts/setup installs "
                    "lld); linking with its default linker")
  endif()
endif()
