# app_logic: all app components and screen layouts. Links the engine's interfaces only,
# never a platform header.
set(app_logic_folders Scripts DataModel Quarn Tesk Motions Scenes UIControls App)

# The engine layers the app's components use, linked whether or not their targets exist yet at
# this point: a layer missing here is a configure error, not a silently smaller app. A new layer
# is added to this one list.
set(app_logic_engine_layers engine_core engine_ui engine_physics engine_bluetooth engine_audio)

set(app_logic_sources "")
foreach(folder IN LISTS app_logic_folders)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND app_logic_sources ${found})
endforeach()
list(FILTER app_logic_sources EXCLUDE REGEX "/App/main\\.cpp$")
list(FILTER app_logic_sources EXCLUDE REGEX "/App/Platform/")

add_library(app_logic STATIC ${app_logic_sources})
target_include_directories(app_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(app_logic PUBLIC ${app_logic_engine_layers} PRIVATE PkgConfig::LIBZIP PkgConfig::UTF8PROC kelo_warnings)
kelo_precompile_headers(app_logic)

# Only the engine layers that own a platform library, and the app's own platform glue
# (App/Platform), may include its headers; kelo has no window either. Between the app's own
# layers, includes point down the order of cmake/AppLayers.cmake.
set(app_folder_paths "")
foreach(folder IN LISTS app_logic_folders)
  list(APPEND app_folder_paths ${PROJECT_SOURCE_DIR}/${folder})
endforeach()
kelo_check_layer_includes(app_logic DIRS ${app_folder_paths} ${PROJECT_SOURCE_DIR}/tools/kelo
  EXCLUDE_DIRS ${PROJECT_SOURCE_DIR}/App/Platform LAYERS ${PROJECT_SOURCE_DIR}/cmake/AppLayers.cmake)
