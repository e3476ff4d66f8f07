# Our art and sounds, made at build time from the text sources under assets/ and packed into content bundles:
#   assets/art/**/*.svg      sprites, drawn with assets/art/palette.css; rendered by rsvg-convert at 1x into the
#                            bundle "art" and at 2x (as "<name>@2x") into its variant "art.hd"
#   assets/art/sprites.list  sprites drawn from a shared SVG with variant sheets (assets/art/sheets/*.css)
#   assets/art/boot.list     the sprites that go instead into the bundles "boot" and "boot.hd", which ship with
#                            the program (${FERRO_APP_BUNDLE_DIR}, read from disk at start-up): what the loading
#                            screen and the shell's dialogs show before anything is downloaded
#   assets/sounds/sounds.list  short clips made by sox, into the bundle "sounds"
# The demo's own content (tools/devserver/fixtures/demo/bundle-src/<name>/) becomes one bundle per folder. The
# bundles and their manifest are written to ${FERRO_BUNDLE_DIR}, inside a copy of the demo fixtures
# (${FERRO_WEB_DIR}) that devserver serves; the loading screen downloads them from there.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)

set(FERRO_ASSETS ${CMAKE_SOURCE_DIR}/assets)
set(FERRO_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(FERRO_WEB_DIR ${FERRO_CONTENT_DIR}/web)
set(FERRO_BUNDLE_DIR ${FERRO_WEB_DIR}/bundle/sb_1074/Android)
set(FERRO_BUNDLE_PLATFORM Android)
set(FERRO_DEMO_FIXTURES ${CMAKE_SOURCE_DIR}/tools/devserver/fixtures/demo)

set(FERRO_APP_BUNDLE_DIR ${FERRO_CONTENT_DIR}/app)

set(art_src ${FERRO_ASSETS}/art)
set(art_out ${FERRO_CONTENT_DIR}/art)
set(art_hd_out ${FERRO_CONTENT_DIR}/art.hd)
set(boot_out ${FERRO_CONTENT_DIR}/boot)
set(boot_hd_out ${FERRO_CONTENT_DIR}/boot.hd)
set(palette ${art_src}/palette.css)
set(art_outputs)
set(art_files)
set(art_hd_files)
set(boot_files)
set(boot_hd_files)
set(art_names)

# The lines of a list file that are not blank or comments, each with its words joined by "|".
function(ferro_read_list file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(entries)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      string(REGEX REPLACE "[ \t]+" "|" entry "${line}")
      list(APPEND entries "${entry}")
    endif()
  endforeach()
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

# One sprite: `name` drawn from `svg` (a path below assets/art) with the variant sheets given after it, into the
# program's own bundles when boot.list names it (or its button family), else into the art.
function(ferro_sprite name svg)
  string(REGEX REPLACE "_(hover|pressed|disabled)$" "" family ${name})
  if(name IN_LIST boot_names OR family IN_LIST boot_names)
    set(bundle boot)
  else()
    set(bundle art)
  endif()
  if(name IN_LIST art_names)
    message(FATAL_ERROR "assets/art: two sprites are named ${name}")
  endif()
  set(sheets ${palette})
  set(style_name palette)
  foreach(sheet ${ARGN})
    string(APPEND style_name "+${sheet}")
    if(sheet MATCHES "=")
      list(APPEND sheets ${sheet})  # a colour of the palette in a role
      continue()
    endif()
    if(NOT EXISTS ${art_src}/sheets/${sheet}.css)
      message(FATAL_ERROR "assets/art: sprite ${name} asks for the sheet ${sheet}, which is not in sheets/")
    endif()
    list(APPEND sheets ${art_src}/sheets/${sheet}.css)
  endforeach()
  # One stylesheet for each mix of sheets, composed once and shared by every sprite drawn with it.
  set(style ${FERRO_CONTENT_DIR}/styles/${style_name}.css)
  get_property(styles GLOBAL PROPERTY FERRO_ART_STYLES)
  if(NOT style IN_LIST styles)
    set(sheet_files ${sheets})
    list(FILTER sheet_files INCLUDE REGEX "\\.css$")
    string(REPLACE ";" "|" sheet_arg "${sheets}")
    add_custom_command(OUTPUT ${style}
      COMMAND ${CMAKE_COMMAND} -DSHEETS=${sheet_arg} -DSTYLE=${style} -P ${CMAKE_SOURCE_DIR}/cmake/ComposeStyle.cmake
      DEPENDS ${sheet_files} ${CMAKE_SOURCE_DIR}/cmake/ComposeStyle.cmake
      COMMENT "Composing the art style ${style_name}" VERBATIM)
    set_property(GLOBAL APPEND PROPERTY FERRO_ART_STYLES ${style})
  endif()
  get_filename_component(folder ${svg} DIRECTORY)
  set(one ${${bundle}_out}/${folder}/${name}.png)
  set(two ${${bundle}_hd_out}/${folder}/${name}@2x.png)
  add_custom_command(OUTPUT ${one} ${two}
    COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/render-sprite ${RSVG_CONVERT} ${style} ${art_src}/${svg} ${one} ${two}
    DEPENDS ${art_src}/${svg} ${style} ${CMAKE_SOURCE_DIR}/cmake/render-sprite
    COMMENT "Drawing sprite ${name}" VERBATIM)
  set(art_outputs ${art_outputs} ${one} ${two} PARENT_SCOPE)
  set(${bundle}_files "${${bundle}_files}${folder}/${name}.png\n" PARENT_SCOPE)
  set(${bundle}_hd_files "${${bundle}_hd_files}${folder}/${name}@2x.png\n" PARENT_SCOPE)
  set(art_names ${art_names} ${name} PARENT_SCOPE)
endfunction()

ferro_read_list(${art_src}/boot.list boot_names)

# Every SVG not named with a leading "_" is a sprite of its own name.
file(GLOB_RECURSE svgs RELATIVE ${art_src} CONFIGURE_DEPENDS ${art_src}/*.svg)
list(SORT svgs)
foreach(svg ${svgs})
  get_filename_component(stem ${svg} NAME_WE)
  if(NOT stem MATCHES "^_")
    ferro_sprite(${stem} ${svg})
  endif()
endforeach()

# The listed sprites: "name svg sheet...", "buttons base svg sheet..." and "frames base svg count sheet...".
ferro_read_list(${art_src}/sprites.list entries)
foreach(entry ${entries})
  string(REPLACE "|" ";" words "${entry}")
  list(POP_FRONT words first)
  if(first STREQUAL "buttons")
    list(POP_FRONT words base svg)
    ferro_sprite(${base} ${svg} ${words})
    foreach(state hover pressed disabled)
      ferro_sprite(${base}_${state} ${svg} ${words} ${state})
    endforeach()
  elseif(first STREQUAL "frames")
    list(POP_FRONT words base svg count)
    math(EXPR last "${count} - 1")
    foreach(frame RANGE ${last})
      ferro_sprite(${base}_${frame} ${svg} ${words} f${frame})
    endforeach()
  else()
    list(POP_FRONT words svg)
    ferro_sprite(${first} ${svg} ${words})
  endif()
endforeach()

foreach(name ${boot_names})
  if(NOT name IN_LIST art_names)
    message(FATAL_ERROR "assets/art/boot.list names ${name}, which no SVG or sprites.list line draws")
  endif()
endforeach()

# Sounds: "name sox-effects..." made from silence ("sox -n"), repeatably (-R), as 22.05 kHz mono WAV.
set(sound_out ${FERRO_CONTENT_DIR}/sounds)
set(sound_outputs)
set(sound_files)
ferro_read_list(${FERRO_ASSETS}/sounds/sounds.list entries)
foreach(entry ${entries})
  string(REPLACE "|" ";" words "${entry}")
  list(POP_FRONT words name)
  set(wav ${sound_out}/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_out}
    COMMAND ${SOX} -R -n -r 22050 -c 1 -b 16 ${wav} ${words}
    DEPENDS ${FERRO_ASSETS}/sounds/sounds.list
    COMMENT "Making sound ${name}" VERBATIM)
  list(APPEND sound_outputs ${wav})
  string(APPEND sound_files "${name}.wav\n")
endforeach()

# The lists keep files left behind by an earlier build out of the bundles; written only when they change.
file(CONFIGURE OUTPUT ${FERRO_CONTENT_DIR}/art.files CONTENT "${art_files}")
file(CONFIGURE OUTPUT ${FERRO_CONTENT_DIR}/art.hd.files CONTENT "${art_hd_files}")
file(CONFIGURE OUTPUT ${FERRO_CONTENT_DIR}/boot.files CONTENT "${boot_files}")
file(CONFIGURE OUTPUT ${FERRO_CONTENT_DIR}/boot.hd.files CONTENT "${boot_hd_files}")
file(CONFIGURE OUTPUT ${FERRO_CONTENT_DIR}/sounds.files CONTENT "${sound_files}")

# The demo's own bundles, one per folder of bundle-src/ ("scenes.hd" is the variant hd of "scenes"), with the
# dependencies that bundle-src/dependencies.list gives ("bundle needed needed ...").
set(demo_src ${FERRO_DEMO_FIXTURES}/bundle-src)
file(GLOB demo_entries RELATIVE ${demo_src} LIST_DIRECTORIES true CONFIGURE_DEPENDS ${demo_src}/*)
set(demo_bundles)
foreach(entry ${demo_entries})
  if(IS_DIRECTORY ${demo_src}/${entry})
    list(APPEND demo_bundles ${entry})
  endif()
endforeach()
ferro_read_list(${demo_src}/dependencies.list demo_dependencies)
file(GLOB_RECURSE demo_files CONFIGURE_DEPENDS ${demo_src}/*)
set(demo_args)
foreach(b ${demo_bundles})
  set(needs)
  foreach(line ${demo_dependencies})
    string(REPLACE "|" ";" words "${line}")
    list(POP_FRONT words owner)
    if(owner STREQUAL b)
      string(REPLACE ";" "," needs "${words}")
    endif()
  endforeach()
  if(needs)
    list(APPEND demo_args --bundle ${b}=${demo_src}/${b}:${needs})
  else()
    list(APPEND demo_args --bundle ${b}=${demo_src}/${b})
  endif()
endforeach()

set(FERRO_BUNDLE_STAMP ${FERRO_CONTENT_DIR}/bundles.stamp)
add_custom_command(OUTPUT ${FERRO_BUNDLE_STAMP}
  COMMAND pack-bundles --out ${FERRO_BUNDLE_DIR} --platform ${FERRO_BUNDLE_PLATFORM}
          --bundle art=${art_out} --list art=${FERRO_CONTENT_DIR}/art.files
          --bundle art.hd=${art_hd_out} --list art.hd=${FERRO_CONTENT_DIR}/art.hd.files
          --bundle sounds=${sound_out} --list sounds=${FERRO_CONTENT_DIR}/sounds.files
          ${demo_args}
  COMMAND ${CMAKE_COMMAND} -E touch ${FERRO_BUNDLE_STAMP}
  DEPENDS pack-bundles ${art_outputs} ${sound_outputs} ${demo_files}
          ${FERRO_CONTENT_DIR}/art.files ${FERRO_CONTENT_DIR}/art.hd.files ${FERRO_CONTENT_DIR}/sounds.files
  COMMENT "Packing the content bundles into ${FERRO_BUNDLE_DIR}" VERBATIM)

# The program's own bundles, read from disk at start-up.
set(FERRO_APP_BUNDLE_STAMP ${FERRO_CONTENT_DIR}/app-bundles.stamp)
add_custom_command(OUTPUT ${FERRO_APP_BUNDLE_STAMP}
  COMMAND pack-bundles --out ${FERRO_APP_BUNDLE_DIR} --platform ${FERRO_BUNDLE_PLATFORM}
          --bundle boot=${boot_out} --list boot=${FERRO_CONTENT_DIR}/boot.files
          --bundle boot.hd=${boot_hd_out} --list boot.hd=${FERRO_CONTENT_DIR}/boot.hd.files
  COMMAND ${CMAKE_COMMAND} -E touch ${FERRO_APP_BUNDLE_STAMP}
  DEPENDS pack-bundles ${art_outputs} ${FERRO_CONTENT_DIR}/boot.files ${FERRO_CONTENT_DIR}/boot.hd.files
  COMMENT "Packing the program's own bundles into ${FERRO_APP_BUNDLE_DIR}" VERBATIM)

# The rest of the demo fixtures beside the bundles, so that devserver serves one folder.
set(web_files)
file(GLOB_RECURSE fixture_files RELATIVE ${FERRO_DEMO_FIXTURES} CONFIGURE_DEPENDS ${FERRO_DEMO_FIXTURES}/*)
foreach(f ${fixture_files})
  if(f MATCHES "^bundle-src/")
    continue()
  endif()
  add_custom_command(OUTPUT ${FERRO_WEB_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${FERRO_DEMO_FIXTURES}/${f} ${FERRO_WEB_DIR}/${f}
    DEPENDS ${FERRO_DEMO_FIXTURES}/${f} VERBATIM)
  list(APPEND web_files ${FERRO_WEB_DIR}/${f})
endforeach()

add_custom_target(content ALL DEPENDS ${FERRO_BUNDLE_STAMP} ${FERRO_APP_BUNDLE_STAMP} ${web_files})
# The sprites and sounds are a target of their own, defined before the packing that waits for pack-bundles: so they
# are drawn while the code compiles, not after the tool is linked.
add_custom_target(art DEPENDS ${art_outputs} ${sound_outputs})
add_dependencies(content art)
