# The browser build cannot use the system's package config as it is: its include folder is
# /usr/include, and handing that to emscripten would put glibc's headers in front of the
# toolchain's own libc. This stand-in exposes only the header-only JSON library, through a
# folder in the build tree that holds a link to it.
if(TARGET nlohmann_json::nlohmann_json)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/nlohmann_jsonLocate.cmake)
set(_glint_json_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_glint_json_include})
if(NOT EXISTS ${_glint_json_include}/nlohmann)
  file(CREATE_LINK ${GLINT_NLOHMANN_JSON_HEADERS} ${_glint_json_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_glint_json_include})
set(nlohmann_json_FOUND TRUE)
