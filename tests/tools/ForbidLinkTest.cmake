# Configures the project in forbid-link/ with one case of links and checks what the configure
# says. Run as: cmake -DCASE=<name> -DMODULE=<ForbidLink.cmake> -DWORK=<folder> -DGENERATOR=<name>
#   -DCXX_COMPILER=<path> [-DEXPECTED=<text>] -P ForbidLinkTest.cmake
# Without EXPECTED the configure must pass and name no forbidden link; with it, it must fail and
# say that text.
foreach(required CASE MODULE WORK GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "ForbidLinkTest.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/forbid-link -B ${WORK} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCASE=${CASE}
          -DMORSELIGHT_FORBID_LINK_MODULE=${MODULE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
# CMake may break a long message over lines.
string(REGEX REPLACE "[ \t\r\n]+" " " said "${output}")

if(NOT DEFINED EXPECTED)
  if(NOT result EQUAL 0 OR said MATCHES "must not link")
    message(FATAL_ERROR "Case ${CASE}: the configure should pass, but said (${result}):\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "Case ${CASE}: the configure passed, but should have stopped:\n${output}")
endif()
string(FIND "${said}" "${EXPECTED}" where)
if(where EQUAL -1)
  message(FATAL_ERROR "Case ${CASE}: expected \"${EXPECTED}\", the configure said:\n${output}")
endif()
