# Warnings and sanitizers for our own targets (imported targets keep their own flags).
option(KELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Only the fuzz targets and what they link, instrumented for libFuzzer (needs clang).
option(KELO_FUZZ "Build the libFuzzer targets in fuzz/ and nothing else" OFF)

# Compiler cache keyed on paths relative to the checkout, so a fresh clone in another folder
# (or another build preset's folder) reuses what an earlier build compiled.
find_program(KELO_CCACHE ccache)
if(KELO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros ${KELO_CCACHE})
endif()

if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

add_library(kelo_warnings INTERFACE)
target_compile_options(kelo_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12's flow warnings misfire on inlined standard containers at -O2/-O3: string
# concatenation as an overlapping memcpy (bug 105329), vector insert as out of bounds (bug 107852).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kelo_warnings INTERFACE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(KELO_SANITIZE OR KELO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(KELO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELO_FUZZ needs clang's libFuzzer: configure with the fuzz preset")
  endif()
  # Coverage feedback in every library; the fuzz targets themselves link -fsanitize=fuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Precompiled headers: the standard and library headers nearly every source parses, plus the
# heavy ones a target's sources share (CLI11 and GoogleTest take seconds each). Only headers of
# other projects: a change of our own headers does not rebuild a precompiled one.
set(kelo_common_headers <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
function(kelo_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${kelo_common_headers} ${ARGN})
endfunction()

# Adds the sources of one folder (recursively) to a library named after the layer.
function(kelo_add_layer name)
  cmake_parse_arguments(ARG "" "" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PRIVATE kelo_warnings)
  kelo_precompile_headers(${name})
endfunction()

# Runs cmake/CheckLayerIncludes.cmake before `target` builds: every source of DIRS (except
# those below EXCLUDE_DIRS), and the headers directly in HEADER_DIRS, must include no platform
# header; with LAYERS (a layer order such as cmake/AppLayers.cmake), no source of DIRS may
# include a header of a layer above its own.
function(kelo_check_layer_includes target)
  cmake_parse_arguments(ARG "" "LAYERS" "DIRS;HEADER_DIRS;EXCLUDE_DIRS" ${ARGN})
  set(checked "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
    list(APPEND checked ${found})
  endforeach()
  if(NOT ARG_LAYERS)
    foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
      list(FILTER checked EXCLUDE REGEX "^${dir}/")
    endforeach()
  endif()
  foreach(dir IN LISTS ARG_HEADER_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND checked ${found})
  endforeach()
  string(REPLACE ";" "\\;" dirs "${ARG_DIRS}")
  string(REPLACE ";" "\\;" header_dirs "${ARG_HEADER_DIRS}")
  string(REPLACE ";" "\\;" exclude_dirs "${ARG_EXCLUDE_DIRS}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_includes.stamp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSTAMP=${stamp} "-DDIRS=${dirs}" "-DHEADER_DIRS=${header_dirs}"
            "-DEXCLUDE_DIRS=${exclude_dirs}" "-DLAYERS=${ARG_LAYERS}" -DROOT=${PROJECT_SOURCE_DIR} -P ${script}
    DEPENDS ${checked} ${script} ${ARG_LAYERS}
    COMMENT "Checking the includes of ${target}'s layer")
  add_custom_target(${target}_layer_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_includes)
endfunction()
