# Installs the build into a fresh prefix and checks that the program, its data
# and its desktop integration land where desktops look for them; the desktop
# entry is validated when desktop-file-validate is there.
set(prefix ${BUILD_DIR}/install-rules-test)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(expected
  bin/Velmora
  share/velmora/Velmora.INI
  share/applications/velmora.desktop
  share/mime/packages/velmora.xml
  share/icons/hicolor/scalable/apps/velmora.svg)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velmora.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/velmora/desktop)
  message(FATAL_ERROR "the desktop files went into the program's data as well")
endif()
if(EXISTS ${prefix}/share/velmora/app)
  message(FATAL_ERROR "the forms, compiled into the program, went into its data as well")
endif()
file(READ ${prefix}/share/applications/velmora.desktop entry)
foreach(line "Exec=Velmora %F" "Icon=velmora"
             "MimeType=application/x-velmora-cad;application/x-velmora-cam;image/vnd.dxf;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()
file(READ ${prefix}/share/mime/packages/velmora.xml types)
foreach(glob "*.kv1" "*.kv2" "*.dxf")
  string(FIND "${types}" "<glob pattern=\"${glob}\"/>" at)
  if(at LESS 0)
    message(FATAL_ERROR "no file kind for ${glob}")
  endif()
endforeach()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${prefix}/share/applications/velmora.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()
file(REMOVE_RECURSE ${prefix})
