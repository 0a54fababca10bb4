cmake_minimum_required(VERSION 3.25)
# Runs the include check on one tree per case and compares its verdict and message.
# CHECK: the check script; WORK_DIR: a scratch folder, emptied for each case.

set(failures "")

# run_case(NAME FOLDERS FILE INCLUDE EXPECT [FRAGMENT ...]): a tree whose only source is FILE (relative
# to the tree) with the one line #include "INCLUDE"; EXPECT is pass or fail, and a failing check's
# message must hold every FRAGMENT.
function(run_case name folders file include expect)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/${file} "#include \"${include}\"\n\nnamespace Tarnbolt {}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${root} -DFOLDERS=${folders} -DSTAMP=${root}/stamp
            "-DKNOWN_UPWARD_INCLUDES=persistence/TankData.cpp game/GameManager.h" -P ${CHECK}
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output_out)
  string(APPEND output "${output_out}")
  if(expect STREQUAL "pass")
    if(NOT result EQUAL 0 OR NOT EXISTS ${root}/stamp)
      set(failures "${failures}\n${name}: expected to pass, failed with:\n${output}" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(result EQUAL 0 OR EXISTS ${root}/stamp)
    set(failures "${failures}\n${name}: expected to fail, passed" PARENT_SCOPE)
    return()
  endif()
  # The message wraps long lines; compare it as one line of single spaces.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  foreach(fragment ${ARGN})
    string(FIND "${flat}" "${fragment}" at)
    if(at EQUAL -1)
      set(failures "${failures}\n${name}: the message lacks \"${fragment}\":\n${output}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(all "persistence,presentation,economy,ads,combat,tanks,hangars,supply,game")

run_case(include_below ${all} economy/Wallet.cpp persistence/Data.h pass)
run_case(include_own_folder ${all} tanks/TankItem.cpp tanks/TankData.h pass)
run_case(include_platform ${all} persistence/Record.cpp platform/Object.h pass)
run_case(include_above ${all} persistence/Record.cpp economy/MoneyManager.h fail
  "persistence/Record.cpp: \"economy/MoneyManager.h\" is in economy/, above persistence/"
  "reaches a higher one through a notification or an interface of its own")
run_case(include_top_from_row ${all} supply/Truck.h game/GameManager.h fail
  "supply/Truck.h: \"game/GameManager.h\" is in game/, above supply/")
# A listed include is let through for its own file only, and for the header listed only.
run_case(listed_include ${all} persistence/TankData.cpp game/GameManager.h pass)
run_case(listed_file_other_header ${all} persistence/TankData.cpp game/LoadingProgress.h fail
  "persistence/TankData.cpp: \"game/LoadingProgress.h\" is in game/")
run_case(listed_header_other_file ${all} persistence/HangarData.cpp game/GameManager.h fail
  "persistence/HangarData.cpp: \"game/GameManager.h\" is in game/")
run_case(folder_without_place "${all},extras" extras/Thing.cpp persistence/Data.h fail
  "extras/ has no place in the order of the game folders")
run_case(outside_the_game ${all} combat/Bullet.cpp engine/physics/World.h fail
  "combat/Bullet.cpp: \"engine/...\" is outside platform/ and the game folders")

if(failures)
  message(FATAL_ERROR "The include check's verdicts differ:${failures}")
endif()
message(STATUS "The include check gave every case its verdict")
