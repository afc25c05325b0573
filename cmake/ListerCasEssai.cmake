# Run after a test program is linked: writes the cases the program holds, as
# QtTest lists them with -datatags (one "Class function [tag]" a line), into
# the file that EntreesEssai.cmake splits into CTest entries at each ctest run.
#   cmake -DPARAMETRES=<the program's parameters file> -P ListerCasEssai.cmake
# The list comes from the program just built, so a function or a row added
# to it is run without anyone naming it; a program that cannot list its cases
# fails the build rather than losing them.
include("${PARAMETRES}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${ESSAI_ENVIRONNEMENT} "${ESSAI_PROGRAMME}" -datatags
  OUTPUT_VARIABLE sortie
  ERROR_VARIABLE erreurs
  RESULT_VARIABLE statut
  TIMEOUT 300)
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "${ESSAI_PROGRAMME} -datatags ended with ${statut}:\n${erreurs}${sortie}")
endif()
# Written whole, then renamed: a ctest that reads it meanwhile sees the old
# list or the new one, never half of one.
file(WRITE "${ESSAI_LISTE}.tmp" "${sortie}")
file(RENAME "${ESSAI_LISTE}.tmp" "${ESSAI_LISTE}")
