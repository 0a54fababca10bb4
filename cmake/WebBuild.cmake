# The web build (emcc, WebAssembly): what every target of it compiles and links with, and the game
# program's own link (tarnbolt_web_program). scripts/web configures it with the "wasm" preset.

# The game throws; emcc ignores exceptions unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13's missing C++20 pieces (src/compat/libcxx13/README.md), for every translation unit.
set(TARNBOLT_COMPAT_DIR ${PROJECT_SOURCE_DIR}/src/compat/libcxx13)
include_directories(BEFORE SYSTEM ${TARNBOLT_COMPAT_DIR})
add_compile_options("SHELL:-include ${TARNBOLT_COMPAT_DIR}/Libcxx13.h" -Wno-deprecated-experimental-coroutine)

set(TARNBOLT_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")

# The game for the page and for node: one program, its data (content, fonts, ICU's data) preloaded
# into the file system at the paths the desktop build reads them from; web/runtime.js mounts the
# save folder and tells the program the page's settings.
function(tarnbolt_web_program target)
  set(fonts ${CMAKE_BINARY_DIR}/web-fonts)
  # A copy whose content changed gets a new time (file(COPY) would keep the source's), so the link
  # below packs the data again.
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    configure_file(${TARNBOLT_WEB_FONTS}/${font} ${fonts}/${font} COPYONLY)
  endforeach()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web,node
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -lnodefs.js
    # SDL's audio and main loop call these JavaScript functions of the runtime.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
    -sEXPORTED_FUNCTIONS=@${PROJECT_SOURCE_DIR}/web/exported-functions.json
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/runtime.js"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content"
    "SHELL:--exclude-file *.cmake"
    "SHELL:--preload-file ${fonts}@/usr/share/fonts/truetype/dejavu"
    "SHELL:--preload-file ${TARNBOLT_WEB_ICU_DATA}@/icu")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/runtime.js
    ${CMAKE_BINARY_DIR}/content.stamp ${fonts}/DejaVuSans.ttf ${fonts}/DejaVuSans-Bold.ttf)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
endfunction()

# CMake knows no whole-archive link for this platform; wasm-ld takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# A test program for wasm runs in node on the machine's files; ctest and GoogleTest's discovery run
# it through node (which needs --no-experimental-fetch to load the .wasm).
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)
# Its own sources compile and link at -O1 (the later flag wins): the libraries it tests are the
# web build's own, at -O3, and the optimiser's time on the test programs was most of their build.
function(tarnbolt_web_test_compile_options target)
  target_compile_options(${target} PRIVATE -O1)
endfunction()
function(tarnbolt_web_test_program target)
  target_link_options(${target} PRIVATE -O1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tests/web/wasm-tests-pre.js")
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch")
endfunction()
