# Warnings every target of ours gets; third-party headers come in as system headers.
add_library(tarnbolt_warnings INTERFACE)
target_compile_options(tarnbolt_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
if(TARNBOLT_WERROR)
  target_compile_options(tarnbolt_warnings INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false -Wrestrict overlaps inside std::string at -O2 and above (GCC bug 105329).
  target_compile_options(tarnbolt_warnings INTERFACE -Wno-restrict)
endif()
