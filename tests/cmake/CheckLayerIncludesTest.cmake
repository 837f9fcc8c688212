# The include check on a small tree of three layers, one folder split between two of them.
# Usage: cmake -DCHECK=CheckLayerIncludes.cmake -DFIXTURE=LayerFixture -DWORK=dir -P this
function(run_check dirs out_result out_output)
  set(paths "")
  foreach(dir IN LISTS dirs)
    list(APPEND paths ${FIXTURE}/${dir})
  endforeach()
  file(REMOVE ${WORK}/stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSTAMP=${WORK}/stamp "-DDIRS=${paths}" -DLAYERS=${FIXTURE}/layers.cmake
                          -DROOT=${FIXTURE} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

# Every upward include is named with its file and its two layers; nothing else is.
run_check("Low;Split;High" result output)
if(result EQUAL 0 OR EXISTS ${WORK}/stamp)
  string(APPEND failures "\n  upward includes passed the check")
endif()
set(refused
  "Low/Reaching.cpp: #include \"High/Top.h\": layer 0 (low) may include only itself and the layers below it, not layer 2 (high)"
  "Low/ToSplit.h: #include \"Split/Upper.h\": layer 0 (low)"
  "Split/Lower.h: #include \"Split/Upper.h\": layer 0 (low)")
foreach(line IN LISTS refused)
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    string(APPEND failures "\n  not refused: ${line}")
  endif()
endforeach()
string(REGEX MATCHALL "#include \"[^\"]*\": layer" named "${output}")
list(LENGTH named named_count)
list(LENGTH refused refused_count)
if(NOT named_count EQUAL refused_count)
  string(APPEND failures "\n  ${named_count} includes refused where ${refused_count} go up:\n${output}")
endif()

# Includes down, sideways, into the lower part of a split folder or outside the layers pass.
run_check("High" result output)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
  string(APPEND failures "\n  a tree without upward includes was refused:\n${output}")
endif()

if(failures)
  message(FATAL_ERROR "the layer check failed its cases:${failures}")
endif()
