# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files, before the package is made: the debug
# symbols of each program go to a file of their own under
# CPACK_TALVO_DEBUG_DIRECTORY, laid out by build ID as in /usr/lib/debug
# (gdb finds them with "set debug-file-directory"), and the program is
# stripped, its .comment section (the compiler's name) included, as Debian's
# own packaging tools do.
find_program(objcopy NAMES objcopy REQUIRED)
find_program(readelf NAMES readelf REQUIRED)
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs staged under ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${readelf} --notes ${program} OUTPUT_VARIABLE notes
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${program} has no build ID")
  endif()
  set(debug_file "${CPACK_TALVO_DEBUG_DIRECTORY}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  get_filename_component(debug_dir ${debug_file} DIRECTORY)
  file(MAKE_DIRECTORY ${debug_dir})
  execute_process(COMMAND ${objcopy} --only-keep-debug ${program} ${debug_file}
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${objcopy} --strip-all --remove-section=.comment ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(name ${program} NAME)
  message(STATUS "Debug symbols of ${name}: ${debug_file}")
endforeach()
