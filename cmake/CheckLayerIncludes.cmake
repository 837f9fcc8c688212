# Fails when a source of a platform-free layer, or a public header of a layer that hides its
# library, includes a platform header.
# Usage: cmake -DSTAMP=file -DDIRS="a;b" -DHEADER_DIRS="c;d" -DEXCLUDE_DIRS="a/x" -P CheckLayerIncludes.cmake
#   DIRS: every source below them is checked, except below EXCLUDE_DIRS; HEADER_DIRS: only the
#   headers directly in them (a layer keeps the headers that may include its library in a
#   subfolder).
set(forbidden "SDL|GL/|GLES|epoxy|imgui|backends/imgui|btBullet|Bullet|LinearMath/|BulletCollision|BulletDynamics|sdbus-c\\+\\+|sdbus|dbus/")
set(files "")
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE found ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp)
  list(APPEND files ${found})
endforeach()
foreach(dir IN LISTS EXCLUDE_DIRS)
  list(FILTER files EXCLUDE REGEX "^${dir}/")
endforeach()
foreach(dir IN LISTS HEADER_DIRS)
  file(GLOB found ${dir}/*.h ${dir}/*.hpp)
  list(APPEND files ${found})
endforeach()
set(failures "")
foreach(f IN LISTS files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${forbidden})")
  foreach(line IN LISTS lines)
    string(APPEND failures "\n  ${f}: ${line}")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "platform headers where the layers must not see them:${failures}")
endif()
file(TOUCH ${STAMP})
