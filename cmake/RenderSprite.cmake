# Renders one sprite at 1x and 2x: the palette and the sprite's variant sheets make one stylesheet (rsvg-convert
# takes one), applied to its SVG. A sheet "role=colour" gives the classes .role, .role-0, .role-1 and .role-s the
# palette's rules of .colour, .colour-0, .colour-1 and .colour-s, so that one drawing comes in every colour of the
# palette without a colour written twice.
#   cmake -DRSVG=... -DSVG=in.svg -DSHEETS="palette.css|tone=green|hover.css" -DOUT1=x.png -DOUT2=x@2x.png
#         -DSTYLE=x.css -P RenderSprite.cmake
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
      message(FATAL_ERROR "${SVG}: the palette has no colour ${colour}")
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
file(WRITE ${STYLE} "${css}")

foreach(zoom 1 2)
  set(out ${OUT${zoom}})
  get_filename_component(dir ${out} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${RSVG} --stylesheet ${STYLE} --zoom ${zoom} --output ${out} ${SVG}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    file(REMOVE ${out})
    message(FATAL_ERROR "rsvg-convert failed on ${SVG}: ${errors}")
  endif()
endforeach()
