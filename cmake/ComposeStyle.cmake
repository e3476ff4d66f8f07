# Composes the one stylesheet a sprite is drawn with (rsvg-convert takes one): the palette and the sprite's variant
# sheets, in order. A sheet "role=colour" gives the classes .role, .role-0, .role-1 and .role-s the palette's rules of
# .colour, .colour-0, .colour-1 and .colour-s, so that one drawing comes in every colour of the palette without a
# colour written twice.
#   cmake -DSHEETS="palette.css|tone=green|hover.css" -DSTYLE=out.css -P ComposeStyle.cmake
string(REPLACE "|" ";" SHEETS "${SHEETS}")
list(GET SHEETS 0 palette_file)
file(READ ${palette_file} palette)
# CMake lists are ";"-separated: the declarations' own ";" are carried as "<semicolon>" while the rules are lists.
string(REPLACE ";" "<semicolon>" palette "${palette}")
set(css "")
foreach(sheet ${SHEETS})
  if(sheet MATCHES "^([a-z]+)=([a-z]+)$")
    set(role ${CMAKE_MATCH_1})
    set(colour ${CMAKE_MATCH_2})
    string(REGEX MATCHALL "\\.${colour}(-[01s])? {[^}]*}" rules "${palette}")
    if(NOT rules)
      message(FATAL_ERROR "${STYLE}: the palette has no colour ${colour}")
    endif()
    foreach(rule ${rules})
      string(REGEX REPLACE "^\\.${colour}" ".${role}" rule "${rule}")
      string(REPLACE "<semicolon>" ";" rule "${rule}")
      string(APPEND css "${rule}\n")
    endforeach()
  else()
    file(READ ${sheet} part)
    string(APPEND css "${part}\n")
  endif()
endforeach()
get_filename_component(dir ${STYLE} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${STYLE} "${css}")
