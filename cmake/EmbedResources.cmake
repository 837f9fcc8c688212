# kelo_embed_resources(TARGET <executable> DIR <folder>)
# Compiles every file under <folder> into <executable> and registers it with
# engine::PackagedResources under its relative path without the last extension
# ("MotionFiles/intro_motion"). Hidden files are skipped. The source is regenerated at build
# time when a file changes, and on reconfigure (checked at every build) when files come or go.
# Run with -P, this same file is the generator.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(kelo_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;DIR" "" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_DIR)
    message(FATAL_ERROR "kelo_embed_resources needs TARGET and DIR")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${ARG_DIR}/*")
  list(SORT files)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.list)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.cpp)

  # The list file changes only when the set of files does, which reruns the generator even
  # when a file was merely removed.
  string(REPLACE ";" "\n" listing "${files}")
  set(old_listing "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old_listing)
  endif()
  if(NOT EXISTS ${list_file} OR NOT old_listing STREQUAL listing)
    file(WRITE ${list_file} "${listing}")
  endif()

  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DKELO_EMBED_DIR=${ARG_DIR} -DKELO_EMBED_LIST=${list_file}
            -DKELO_EMBED_OUTPUT=${output} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${files} ${list_file} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Embedding the resources of ${ARG_DIR} into ${ARG_TARGET}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${output})
endfunction()

# One C++ array per file (with a trailing 0, so empty files work) and one registrar for all.
function(_kelo_embed_generate dir list_file output)
  file(STRINGS ${list_file} files)
  set(arrays "")
  set(entries "")
  set(names "")
  set(index 0)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${dir} ${file})
    if(relative MATCHES "(^|/)\\.")
      continue()
    endif()
    cmake_path(REMOVE_EXTENSION relative LAST_ONLY OUTPUT_VARIABLE name)
    if(name IN_LIST names)
      message(FATAL_ERROR "two resources in ${dir} are both named \"${name}\"")
    endif()
    list(APPEND names "${name}")
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kResource${index}[] = {${bytes}0};\n")
    string(APPEND entries
      "    {\"${name}\", {reinterpret_cast<const char*>(kResource${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
  endforeach()

  set(text "// Generated from ${dir} by cmake/EmbedResources.cmake.\n")
  string(APPEND text "#include \"Engine/Core/PackagedResources.h\"\n")
  if(index GREATER 0)
    string(APPEND text "\nnamespace {\n\n${arrays}\n")
    string(APPEND text "const engine::PackagedResources::Registrar kRegistrar{\n${entries}};\n")
    string(APPEND text "\n} // namespace\n")
  endif()
  file(WRITE ${output} "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED KELO_EMBED_OUTPUT)
  _kelo_embed_generate("${KELO_EMBED_DIR}" "${KELO_EMBED_LIST}" "${KELO_EMBED_OUTPUT}")
endif()
