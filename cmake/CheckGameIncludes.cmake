cmake_minimum_required(VERSION 3.25)
# Fails when a game source includes anything but platform/ headers, headers of the game's
# own folders, or the C++ standard library, or when it includes a folder above its own in the
# order below. Run by the build (see src/CMakeLists.txt), and by tests/engine/ on small trees.
#
# SOURCE_ROOT: the folder holding the game folders; FOLDERS: the game folders, comma-separated;
# STAMP: the file touched when the check passes.
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits
  cmath compare concepts coroutine cstddef cstdint cstdio cstdlib cstring ctime deque exception
  filesystem format functional initializer_list iomanip ios iosfwd iostream istream iterator limits
  list map memory memory_resource new numbers numeric optional ostream queue random ranges ratio set
  source_location span sstream stdexcept string string_view system_error tuple type_traits typeindex
  typeinfo unordered_map unordered_set utility variant vector)

# The order of the game folders, lowest first (docs/layers.md says what each holds). A file may
# include its own folder and the folders below it; a lower folder reaches a higher one only through a
# notification or an interface that the lower folder owns.
set(game_folder_order
  persistence
  presentation
  economy
  ads
  combat
  tanks
  hangars
  supply
  game)

# Includes against the order that the check lets through, each "FILE INCLUDE" (FILE relative to
# SOURCE_ROOT): the game's code makes none, and none may be added. A test of the check gives a list
# of its own (KNOWN_UPWARD_INCLUDES).
set(known_upward_includes)

if(DEFINED KNOWN_UPWARD_INCLUDES)
  set(known_upward_includes ${KNOWN_UPWARD_INCLUDES})
endif()

string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(allowed_roots platform ${FOLDERS})
set(failures "")
foreach(folder ${FOLDERS})
  if(NOT folder IN_LIST game_folder_order)
    list(APPEND failures "${folder}/ has no place in the order of the game folders (game_folder_order)")
  endif()
endforeach()
foreach(folder ${FOLDERS})
  list(FIND game_folder_order ${folder} folder_rank)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${folder}/*.cpp ${SOURCE_ROOT}/${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${SOURCE_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        if(NOT CMAKE_MATCH_1 IN_LIST standard_headers)
          list(APPEND failures "${SOURCE_ROOT}/${file}: <${CMAKE_MATCH_1}> is not a standard header")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"(([^\"/]+)/[^\"]+)\"")
        set(included ${CMAKE_MATCH_1})
        set(root ${CMAKE_MATCH_2})
        if(NOT root IN_LIST allowed_roots)
          list(APPEND failures "${SOURCE_ROOT}/${file}: \"${root}/...\" is outside platform/ and the game folders")
        elseif(NOT root STREQUAL "platform" AND folder_rank GREATER_EQUAL 0)
          list(FIND game_folder_order ${root} included_rank)
          if(included_rank GREATER folder_rank AND NOT "${file} ${included}" IN_LIST known_upward_includes)
            list(APPEND failures "${SOURCE_ROOT}/${file}: \"${included}\" is in ${root}/, above ${folder}/ in the order \
of the game folders: a folder includes only itself and the folders below it, and reaches a higher one \
through a notification or an interface of its own")
          endif()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        list(APPEND failures "${SOURCE_ROOT}/${file}: \"${CMAKE_MATCH_1}\" must be included by its folder, e.g. \"economy/MoneyManager.h\"")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " message)
  message(FATAL_ERROR "Game code may include only platform/, its own folder, the game folders below it \
(cmake/CheckGameIncludes.cmake gives their order) and the standard library:\n  ${message}")
endif()
file(TOUCH ${STAMP})
