# Helpers shared by every folder of the project.

# vyx_add_tests(<name> [SERIAL] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test case runs as its own CTest test, so
# cases that switch machines or start processes never share a process.
# SERIAL runs its cases alone: whole runs of several programs that wait on
# each other's timing.
function(vyx_add_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vyx_testing GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VYX_BIN_DIR=${VYX_BIN_DIR}" TIMEOUT 120 RUN_SERIAL ${serial})
endfunction()

# vyx_platform_library(<dll folder> SOURCES ... LIBS ...)
# One platform library (libvyx_<dll>.so). Shared, so that a program and every
# module it loads share one instance of the platform, as on Windows.
function(vyx_platform_library dll)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(vyx_${dll} SHARED ${ARG_SOURCES})
  target_link_libraries(vyx_${dll} PUBLIC vyx_platform_headers ${ARG_LIBS}
                        PRIVATE vyx_platform_internal)
  # Once loaded it stays for the process's life, as the platform's DLLs do:
  # a module that alone brought it in may be freed while its window classes
  # and hooks are still registered with user32.
  target_link_options(vyx_${dll} PRIVATE "LINKER:-z,nodelete")
endfunction()

# vyx_add_module(<target> <windows file name> SOURCES ... LIBS ...)
# A shared object named as the Windows module it stands for ("tagwell.dll").
function(vyx_add_module target filename)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE platform ${ARG_LIBS})
  # A module exports by name only what it marks for export, as on Windows.
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${filename}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# vyx_add_program(<target> <windows file name> SOURCES ... LIBS ...)
function(vyx_add_program target filename)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE platform ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES SUFFIX "" OUTPUT_NAME ${filename})
endfunction()

# vyx_add_resources(<target> <resource text>...)
# Compiles resource texts (UTF-8, see tools/vyxrc; a module may keep each
# language in a file of its own) into the target: the module then hands its
# resources to the platform through one export, which an executable also puts
# in its dynamic symbol table.
function(vyx_add_resources target file)
  set(inputs)
  foreach(each ${file} ${ARGN})
    get_filename_component(absolute ${each} ABSOLUTE)
    list(APPEND inputs ${absolute})
  endforeach()
  get_filename_component(stem ${file} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND vyxrc ${output} ${output}.d ${inputs}
    DEPENDS vyxrc ${inputs}
    DEPFILE ${output}.d
    COMMENT "Compiling resources ${file}")
  target_sources(${target} PRIVATE ${output})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=VyxModuleResources")
  endif()
endfunction()

# vyx_add_builtin_resources(<platform library> <function> <resource text>...)
# A platform library's resources: compiled into a hidden function of that
# name, which the library registers as its resource export among its
# built-in exports (a default-visibility export would stand in for the
# resources of every module that links the library).
function(vyx_add_builtin_resources target function file)
  set(inputs)
  foreach(each ${file} ${ARGN})
    get_filename_component(absolute ${each} ABSOLUTE)
    list(APPEND inputs ${absolute})
  endforeach()
  get_filename_component(stem ${file} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND vyxrc --builtin ${function} ${output} ${output}.d ${inputs}
    DEPENDS vyxrc ${inputs}
    DEPFILE ${output}.d
    COMMENT "Compiling resources ${file}")
  target_sources(${target} PRIVATE ${output})
endfunction()
