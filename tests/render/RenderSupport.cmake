# render_support: the reference renderer and the made-up scenes, shared by the renderer tests
# and the renderer benchmark (included from both; defined once).
if(NOT TARGET render_support)
  add_library(render_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/oracle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_scene.cpp)
  target_include_directories(render_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(render_support PRIVATE NURUBERO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(render_support PUBLIC game_render game_world merva_image2 zanpo_image sdl::sdl)
endif()
