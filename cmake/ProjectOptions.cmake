# Compiler settings shared by every target of the project: warnings are errors in our own
# code, and the developer build runs under AddressSanitizer and UndefinedBehaviorSanitizer.
option(ZOLBI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The fuzz build (clang) keeps warnings as warnings: gcc's set is the one the tree holds to.
option(ZOLBI_WERROR "Treat warnings as errors" ON)

add_library(zolbi_options INTERFACE)
target_compile_features(zolbi_options INTERFACE cxx_std_20)
set(werror "")
if(ZOLBI_WERROR)
  set(werror -Werror)
endif()
target_compile_options(zolbi_options INTERFACE -Wall -Wextra -Wpedantic ${werror} -Wshadow
                                               -Wnon-virtual-dtor -Wno-missing-field-initializers)
# gcc 12's optimiser reports overlapping copies inside libstdc++'s own string concatenation
# ("'" + text + "'") that cannot happen (its bug 105329); the release build would fail on them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zolbi_options INTERFACE -Wno-restrict)
endif()
if(ZOLBI_SANITIZE)
  target_compile_options(zolbi_options INTERFACE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zolbi_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a static library made of every source file of the given folders.
function(zolbi_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()
  if(NOT sources)
    # A folder still being written: an empty library keeps the rest of the tree building.
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    file(WRITE ${placeholder} "")
    list(APPEND sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC zolbi_options)
endfunction()

# The operator screens (app/setting/) and the gestures that open them. Store builds for the
# phone systems leave them out; the desktop and headless builds keep them for testers.
if(CMAKE_SYSTEM_NAME MATCHES "^(iOS|Android)$" AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(zolbi_operator_default OFF)
else()
  set(zolbi_operator_default ON)
endif()
option(ZOLBI_OPERATOR_SCREENS "Build the operator screens and the gestures that open them"
       ${zolbi_operator_default})
