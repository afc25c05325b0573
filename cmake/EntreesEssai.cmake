# Included by ctest (the directory property TEST_INCLUDE_FILES) for each
# QtTest program that rovantis_add_test registers: the program's cases, as
# ListerCasEssai.cmake wrote them at its last link, become several CTest
# entries, so that no entry holds hundreds of cases one after another and
# `ctest -j` spreads a long program over the cores.
#
# A case is a test function without rows, or one row of a function. Entries
# hold at most ESSAI_CAS cases: whole functions one after another as long as
# they fit, and a function with more rows cut into near-equal runs of rows
# (`prog func:tag ...`). An entry is named after what it runs:
# "<program>/<function>", "<program>/<first>..<last>" for several whole
# functions, "<program>/<function>:<n>" for the rows of a function from its
# n-th on. A function whose rows cannot each be named on the command line (an
# empty tag, a tag twice, or global rows) is kept whole: QtTest runs only the
# first row of a repeated tag and the whole function for an empty one.
#
# The parameters file of the program sets ESSAI_NOM, ESSAI_PROGRAMME,
# ESSAI_LISTE, ESSAI_CAS, ESSAI_TIMEOUT, ESSAI_ENVIRONNEMENT, ESSAI_FIXTURES
# and ESSAI_REPERTOIRE before including this file.
cmake_policy(VERSION 3.25)

# `texte` as one bracket argument of CMake code, whatever it holds.
function(rovantis_citer texte resultat)
  set(egaux "=")
  while(texte MATCHES "]${egaux}]")
    string(APPEND egaux "=")
  endwhile()
  set(${resultat} "[${egaux}[${texte}]${egaux}]" PARENT_SCOPE)
endfunction()

# One CTest entry running `arguments` (CMake code: quoted arguments).
function(rovantis_entree nom arguments)
  rovantis_citer("${ESSAI_NOM}/${nom}" nom_cite)
  rovantis_citer("${ESSAI_PROGRAMME}" programme)
  cmake_language(EVAL CODE "add_test(${nom_cite} ${programme} ${arguments})")
  set_tests_properties("${ESSAI_NOM}/${nom}" PROPERTIES
    ENVIRONMENT "${ESSAI_ENVIRONNEMENT}"
    FIXTURES_REQUIRED "${ESSAI_FIXTURES}"
    TIMEOUT "${ESSAI_TIMEOUT}"
    WORKING_DIRECTORY "${ESSAI_REPERTOIRE}"
    LABELS "${ESSAI_NOM}")
endfunction()

function(rovantis_entrees_essai)
  if(NOT EXISTS "${ESSAI_LISTE}")
    # Not built yet: an entry that fails, rather than a program left out.
    add_test("${ESSAI_NOM}_NOT_BUILT" "${ESSAI_NOM}_NOT_BUILT")
    return()
  endif()
  file(READ "${ESSAI_LISTE}" texte)

  # The functions in their order; for each, its rows' tags, and whether it
  # must run whole. Tags are kept in variables of their own: a CMake list
  # would cut one at a semicolon.
  set(fonctions "")
  while(NOT texte STREQUAL "")
    string(FIND "${texte}" "\n" fin)
    if(fin EQUAL -1)
      set(ligne "${texte}")
      set(texte "")
    else()
      string(SUBSTRING "${texte}" 0 ${fin} ligne)
      math(EXPR fin "${fin} + 1")
      string(SUBSTRING "${texte}" ${fin} -1 texte)
    endif()
    # "Class function" or "Class function tag": the class and the function
    # hold no space, the tag may.
    string(FIND "${ligne}" " " espace)
    if(espace EQUAL -1)
      continue()
    endif()
    math(EXPR espace "${espace} + 1")
    string(SUBSTRING "${ligne}" ${espace} -1 reste)
    string(FIND "${reste}" " " espace)
    if(espace EQUAL -1)
      set(fonction "${reste}")
    else()
      string(SUBSTRING "${reste}" 0 ${espace} fonction)
    endif()
    if(NOT fonction IN_LIST fonctions)
      list(APPEND fonctions "${fonction}")
      set(lignes_${fonction} 0)
      set(entiere_${fonction} FALSE)
    endif()
    if(espace EQUAL -1)
      continue()
    endif()
    math(EXPR espace "${espace} + 1")
    string(SUBSTRING "${reste}" ${espace} -1 etiquette)
    string(MD5 empreinte "${etiquette}")
    if(etiquette STREQUAL "" OR etiquette MATCHES " __global__ " OR DEFINED vue_${fonction}_${empreinte})
      set(entiere_${fonction} TRUE)
    endif()
    set(vue_${fonction}_${empreinte} TRUE)
    set(etiquette_${fonction}_${lignes_${fonction}} "${etiquette}")
    math(EXPR lignes_${fonction} "${lignes_${fonction}} + 1")
  endwhile()

  if(fonctions STREQUAL "")
    rovantis_entree("tout" "")
    return()
  endif()

  # Whole functions gathered in order while they fit; a longer one cut.
  set(groupe "")
  set(poids 0)
  foreach(fonction IN LISTS fonctions)
    set(n ${lignes_${fonction}})
    if(n EQUAL 0)
      set(n 1)
    endif()
    if(n GREATER ESSAI_CAS AND NOT entiere_${fonction})
      if(NOT groupe STREQUAL "")
        rovantis_groupe()
        set(groupe "")
        set(poids 0)
      endif()
      math(EXPR parts "(${n} + ${ESSAI_CAS} - 1) / ${ESSAI_CAS}")
      math(EXPR taille "(${n} + ${parts} - 1) / ${parts}")
      math(EXPR derniere "${n} - 1")
      set(arguments "")
      foreach(i RANGE 0 ${derniere})
        if(arguments STREQUAL "")
          math(EXPR premiere "${i} + 1")
        endif()
        rovantis_citer("${fonction}:${etiquette_${fonction}_${i}}" argument)
        string(APPEND arguments " ${argument}")
        math(EXPR suivante "${i} + 1")
        math(EXPR reste "${suivante} % ${taille}")
        if(reste EQUAL 0 OR suivante EQUAL n)
          rovantis_entree("${fonction}:${premiere}" "${arguments}")
          set(arguments "")
        endif()
      endforeach()
      continue()
    endif()
    math(EXPR somme "${poids} + ${n}")
    if(NOT groupe STREQUAL "" AND somme GREATER ESSAI_CAS)
      rovantis_groupe()
      set(groupe "")
      set(poids 0)
    endif()
    list(APPEND groupe "${fonction}")
    math(EXPR poids "${poids} + ${n}")
  endforeach()
  if(NOT groupe STREQUAL "")
    rovantis_groupe()
  endif()
endfunction()

# The entry of the whole functions in `groupe` (the caller's variable).
macro(rovantis_groupe)
  list(GET groupe 0 _premiere)
  list(GET groupe -1 _derniere)
  if(_premiere STREQUAL _derniere)
    set(_nom "${_premiere}")
  else()
    set(_nom "${_premiere}..${_derniere}")
  endif()
  list(JOIN groupe " " _arguments)
  rovantis_entree("${_nom}" "${_arguments}")
endmacro()

rovantis_entrees_essai()
