# app_logic: all app components and screen layouts. Links the engine's interfaces only,
# never a platform header.
set(app_logic_folders Scripts DataModel Quarn Tesk Motions Scenes UIControls App)
set(app_logic_sources "")
foreach(folder IN LISTS app_logic_folders)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND app_logic_sources ${found})
endforeach()
list(FILTER app_logic_sources EXCLUDE REGEX "/App/main\\.cpp$")
list(FILTER app_logic_sources EXCLUDE REGEX "/App/Platform/")

if(app_logic_sources)
  add_library(app_logic STATIC ${app_logic_sources})
  target_include_directories(app_logic PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(app_logic PUBLIC engine_core engine_ui engine_physics engine_bluetooth engine_audio
                        PRIVATE kelo_warnings)
endif()
