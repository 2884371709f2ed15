# The web page build (emcmake): the program as WebAssembly, waiting for input
# through Asyncify so that its event loop and modal loops stay as they are.

# The terminal host's own files, left out of the page.
set(TALVEN_WEB_EXCLUDE
    "/(open_real_terminal|terminal_signals|terminal_tty|terminfo_[^/]*|printer|shell)\\.cpp$")

# Small code: the page loads the program over the network.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The JSON library is header-only: a copy of its headers, so that the host's
# include folder (and with it the host's C library headers) stays out.
set(TALVEN_JSON_HEADERS "" CACHE PATH "Folder holding nlohmann/json.hpp (default: a copy of the host's)")
if(NOT TALVEN_JSON_HEADERS)
  find_file(talven_host_json nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT talven_host_json)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev or set TALVEN_JSON_HEADERS")
  endif()
  get_filename_component(talven_json_dir ${talven_host_json} DIRECTORY)
  file(COPY ${talven_json_dir} DESTINATION ${CMAKE_BINARY_DIR}/json-headers)
  set(TALVEN_JSON_HEADERS ${CMAKE_BINARY_DIR}/json-headers)
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TALVEN_JSON_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

function(talven_web_page)
  add_executable(talven src/app/web_main.cpp)
  target_link_libraries(talven PRIVATE talven_app)
  set_target_properties(talven PROPERTIES SUFFIX ".js")
  target_link_options(talven PRIVATE
    -Os
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['talven_wait_input']"
    -sALLOW_MEMORY_GROWTH
    -sMODULARIZE -sEXPORT_NAME=TalvenModule
    -sENVIRONMENT=web
    -sINVOKE_RUN=0
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_talven_page_closing']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain']")
endfunction()
