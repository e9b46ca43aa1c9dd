# sw.js from its template, with the site's files (those in SITO now, but
# hidden ones and the worker itself) and a hash of all of them.
#   cmake -DSITO=DIR -DMODELLO=sw.js.in -P versione.cmake
file(GLOB nomi RELATIVE ${SITO} ${SITO}/*)
list(SORT nomi)
set(impronte "")
set(elenco "")
foreach(f ${nomi})
  if(f STREQUAL "sw.js" OR f MATCHES "^\\." OR IS_DIRECTORY ${SITO}/${f})
    continue()
  endif()
  file(SHA256 ${SITO}/${f} h)
  string(APPEND impronte "${f} ${h}\n")
  list(APPEND elenco "'${f}'")
endforeach()
string(SHA256 LIGAR_SITO_VERSIONE "${impronte}")
string(SUBSTRING ${LIGAR_SITO_VERSIONE} 0 16 LIGAR_SITO_VERSIONE)
list(JOIN elenco ", " LIGAR_SITO_FILE)
configure_file(${MODELLO} ${SITO}/sw.js @ONLY)
