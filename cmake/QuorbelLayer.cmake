# quorbel_layer(name DEPS lib...)
# One static library per source directory: every .cpp file in the directory belongs to it.
function(quorbel_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(quorbel_${name} STATIC ${sources})
  target_include_directories(quorbel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quorbel_${name} PRIVATE quorbel_options PUBLIC ${ARG_DEPS})
endfunction()
