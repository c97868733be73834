# Turns the HTML 4.01 character entity sets into a C++ table.
#   cmake -DENTITY_DIR=<folder of HTMLlat1.ent ...> -DOUTPUT=<file.cpp> -P GenerateEntities.cmake
set(sets "HTMLlat1.ent=Latin1" "HTMLspecial.ent=Special" "HTMLsymbol.ent=Symbol")
set(rows "")
set(count 0)
foreach(entry ${sets})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 file)
  list(GET pair 1 set)
  if(NOT EXISTS "${ENTITY_DIR}/${file}")
    message(FATAL_ERROR "Missing ${ENTITY_DIR}/${file}")
  endif()
  file(READ "${ENTITY_DIR}/${file}" text)
  string(REGEX MATCHALL "<!ENTITY[ \t]+[A-Za-z0-9]+[ \t]+CDATA[ \t]+\"&#[0-9]+" found "${text}")
  foreach(declaration ${found})
    string(REGEX REPLACE "<!ENTITY[ \t]+([A-Za-z0-9]+).*" "\\1" name "${declaration}")
    string(REGEX REPLACE ".*&#([0-9]+)$" "\\1" code "${declaration}")
    string(APPEND rows "    {\"${name}\", ${code}, EntitySet::${set}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.new"
"// Generated from the HTML 4.01 entity sets by GenerateEntities.cmake; do not edit.
#include \"EntityTable.h\"

const HtmlEntity kHtmlEntities[] = {
${rows}};
const int kHtmlEntityCount = ${count};
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
