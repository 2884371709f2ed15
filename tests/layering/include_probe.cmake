# For one layer, compiles include_probe.cpp once per layer of src/, with the
# include folders the build gives that layer's code: a header of a layer it
# may use (src/layers.txt) compiles, the header of any other layer is not
# found. Compiles for syntax only, so nothing is written.
#   cmake -DCXX=compiler -DLAYER=name -DINCLUDES=dir|dir|... -DSOURCE_DIR=repo -P include_probe.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var CXX LAYER INCLUDES SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "include_probe: ${var} not given")
  endif()
endforeach()

file(STRINGS ${SOURCE_DIR}/src/layers.txt lines REGEX "^${LAYER}:")
if(NOT lines)
  message(FATAL_ERROR "include_probe: ${LAYER} is not in src/layers.txt")
endif()
string(REGEX REPLACE "^${LAYER}:" "" uses "${lines}")
separate_arguments(uses UNIX_COMMAND "${uses}")
list(APPEND uses ${LAYER})

string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir ${dirs})
  list(APPEND flags -I${dir})
endforeach()

file(GLOB layers LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
set(failures 0)
foreach(other ${layers})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${other})
    continue()
  endif()
  file(GLOB headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${other}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} -DPROBE_HEADER="${header}"
                          ${CMAKE_CURRENT_LIST_DIR}/include_probe.cpp
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(other IN_LIST uses)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${LAYER} may use ${other}, yet ${header} does not compile:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(rc EQUAL 0)
    message(SEND_ERROR "${LAYER} may not use ${other}, yet ${header} compiles")
    math(EXPR failures "${failures} + 1")
  elseif(NOT out MATCHES "error: '?${header}'?:? (No such file|file not found)")
    message(SEND_ERROR "${LAYER} including ${header} failed, though not for want of it:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "include_probe: ${failures} wrong for ${LAYER}")
endif()
