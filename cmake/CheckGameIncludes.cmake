cmake_minimum_required(VERSION 3.25)
# Fails when a game source includes anything but platform/ headers, headers of the game's
# own folders, or the C++ standard library. Run by the build (see src/CMakeLists.txt).
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits
  cmath compare concepts coroutine cstddef cstdint cstdio cstdlib cstring ctime deque exception
  filesystem format functional initializer_list iomanip ios iosfwd iostream istream iterator limits
  list map memory memory_resource new numbers numeric optional ostream queue random ranges ratio set
  source_location span sstream stdexcept string string_view system_error tuple type_traits typeindex
  typeinfo unordered_map unordered_set utility variant vector)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
set(allowed_roots platform ${FOLDERS})
set(failures "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${folder}/*.cpp ${SOURCE_ROOT}/${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        if(NOT CMAKE_MATCH_1 IN_LIST standard_headers)
          list(APPEND failures "${file}: <${CMAKE_MATCH_1}> is not a standard header")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/[^\"]+\"")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_roots)
          list(APPEND failures "${file}: \"${CMAKE_MATCH_1}/...\" is outside platform/ and the game folders")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        list(APPEND failures "${file}: \"${CMAKE_MATCH_1}\" must be included by its folder, e.g. \"economy/MoneyManager.h\"")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " message)
  message(FATAL_ERROR "Game code may include only platform/, its own folders and the standard library:\n  ${message}")
endif()
file(TOUCH ${STAMP})
