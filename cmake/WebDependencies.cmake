# The web build's libraries, built for WebAssembly by scripts/web-deps into prefixes outside the
# clone; TARNBOLT_WEB_PREFIXES is their list. The targets carry the names find_package gives the
# native build, so the rest of the build is the same.
set(TARNBOLT_WEB_PREFIXES "" CACHE STRING "The prefixes scripts/web-deps installed the web build's libraries into")
if(NOT TARNBOLT_WEB_PREFIXES)
  message(FATAL_ERROR "The web build needs TARNBOLT_WEB_PREFIXES: build it with scripts/web")
endif()

# The prefix that holds `relative` (a file under include/ or lib/).
function(tarnbolt_web_prefix_of relative out)
  foreach(prefix ${TARNBOLT_WEB_PREFIXES})
    if(EXISTS ${prefix}/${relative})
      set(${out} ${prefix} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No web build prefix holds ${relative} (scripts/web-deps builds them)")
endfunction()

# An imported static library: target, its archive under lib/, then its include folders under the
# archive's prefix, then "LINKS" and the targets it needs.
function(tarnbolt_web_library target archive)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "INCLUDES;LINKS")
  tarnbolt_web_prefix_of(lib/${archive} prefix)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set(includes "")
  foreach(folder ${arg_INCLUDES})
    list(APPEND includes ${prefix}/${folder})
  endforeach()
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${arg_LINKS}")
endfunction()

tarnbolt_web_library(SDL2::SDL2 libSDL2.a INCLUDES include include/SDL2)
tarnbolt_web_library(Freetype::Freetype libfreetype.a INCLUDES include/freetype2 LINKS ZLIB::ZLIB)
tarnbolt_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a INCLUDES include include/SDL2 LINKS SDL2::SDL2 Freetype::Freetype)
tarnbolt_web_library(SDL2_image::SDL2_image libSDL2_image.a INCLUDES include include/SDL2 LINKS SDL2::SDL2)
tarnbolt_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a INCLUDES include include/SDL2 LINKS SDL2::SDL2)
tarnbolt_web_library(ICU::uc libicuuc.a INCLUDES include)
tarnbolt_web_library(ICU::i18n libicui18n.a INCLUDES include LINKS ICU::uc)
tarnbolt_web_library(box2d::box2d libbox2d.a INCLUDES include)
tarnbolt_web_library(ZLIB::ZLIB libz.a INCLUDES include)

tarnbolt_web_prefix_of(include/nlohmann/json.hpp json_prefix)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_prefix}/include)

# Without threads on the web: the target stays for the link lines that name it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

tarnbolt_web_prefix_of(share/icu/icudt72l.dat icu_prefix)
set(TARNBOLT_WEB_ICU_DATA ${icu_prefix}/share/icu CACHE INTERNAL "The folder of the trimmed ICU data")

if(TARNBOLT_TESTS)
  tarnbolt_web_library(GTest::gtest libgtest.a INCLUDES include)
  tarnbolt_web_library(GTest::gtest_main libgtest_main.a INCLUDES include LINKS GTest::gtest)
  tarnbolt_web_library(GTest::gmock libgmock.a INCLUDES include LINKS GTest::gtest)
  include(GoogleTest)
endif()

# On the desktop these headers are in the compiler's standard places (/usr/include), so tests
# include them without linking the libraries' targets; here they are where scripts/web-deps put them.
foreach(header SDL2/SDL.h SDL2/SDL_ttf.h SDL2/SDL_image.h SDL2/SDL_mixer.h unicode/locid.h box2d/box2d.h zlib.h)
  tarnbolt_web_prefix_of(include/${header} prefix)
  include_directories(SYSTEM ${prefix}/include)
endforeach()
# SDL's satellites include "SDL.h", which must be this SDL's rather than the compiler's own copy.
tarnbolt_web_prefix_of(include/SDL2/SDL.h sdl_prefix)
include_directories(SYSTEM ${sdl_prefix}/include/SDL2)
