# Warnings every target of ours gets; third-party headers come in as system headers.
add_library(tarnbolt_warnings INTERFACE)
target_compile_options(tarnbolt_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(TARNBOLT_WERROR)
  target_compile_options(tarnbolt_warnings INTERFACE -Werror)
endif()
