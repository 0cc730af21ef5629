# The layer-include check reports every forbidden include of its fixtures, and fails, and lets the
# look-alikes pass.
#   cmake -DCHECK=<CheckLayerIncludes.cmake> -DFIXTURES=<tests/data/layers> -P CheckLayerIncludesTest.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} "-DGUI_FREE=${FIXTURES}/gui|${FIXTURES}/clean"
          "-DPOSIX_FREE=${FIXTURES}/posix|${FIXTURES}/clean" -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed sources it must refuse:\n${output}")
endif()
foreach(expected
    "QtImage.cpp: #include <QImage> (GUI header"
    "QtModule.h: #  include <QtGui/QPainter> (GUI header"
    "WindowLayer.cpp: #include \"platform/widgets/Wnd.h\" (GUI header"
    "Listing.cpp: #include <dirent.h> (POSIX header"
    "Listing.cpp: #include <sys/stat.h> (POSIX header")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Not reported: ${expected}\n${output}")
  endif()
endforeach()
foreach(unexpected "Clean.cpp" "Point2D.h")
  string(FIND "${output}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Reported wrongly: ${unexpected}\n${output}")
  endif()
endforeach()

# Third-party headers: reported outside their allow-lists, whether the list names a folder or a
# single file, and let pass inside them.
set(third ${FIXTURES}/thirdparty)
execute_process(
  COMMAND ${CMAKE_COMMAND} "-DTHIRD_PARTY_SCANNED=${third}"
          "-DGL_ALLOWED=${third}/tessellator/Tessellator.cpp|${third}/gl" "-DODBC_ALLOWED=${third}/db"
          "-DGEOS_ALLOWED=${third}/geos" "-DTIFF_ALLOWED=${third}/gui" -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed third-party includes it must refuse:\n${output}")
endif()
foreach(expected
    "tessellator/Other.cpp: #include <GL/glu.h> (GL header outside its allow-list)"
    "glx/Device.cpp: #include <GL/gl.h> (GL header outside its allow-list)"
    "elsewhere/Scene.h: #include <GL/gl.h> (GL header outside its allow-list)"
    "elsewhere/Records.cpp: #include <sqlext.h> (ODBC header outside its allow-list)"
    "elsewhere/Records.cpp: #include \"sql.h\" (ODBC header outside its allow-list)"
    "elsewhere/Boolean.cpp: #  include <geos_c.h> (GEOS header outside its allow-list)"
    "elsewhere/Raster.cpp: #include <tiffio.h> (TIFF header outside its allow-list)")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Not reported: ${expected}\n${output}")
  endif()
endforeach()
foreach(unexpected "Tessellator.cpp" "gl/Device.cpp" "Connection.cpp" "Context.h" "TiffReader.cpp" "LookAlike.cpp")
  string(FIND "${output}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Reported wrongly: ${unexpected}\n${output}")
  endif()
endforeach()

# An allow-list naming a place that is not there (a file since moved) fails rather than
# silently allowing nothing.
execute_process(
  COMMAND ${CMAKE_COMMAND} "-DTHIRD_PARTY_SCANNED=${third}/db" "-DODBC_ALLOWED=${third}/database" -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(FIND "${output}" "No such place on the ODBC allow-list" at)
string(FIND "${output}" "thirdparty/database" named)
if(result EQUAL 0 OR at EQUAL -1 OR named EQUAL -1)
  message(FATAL_ERROR "A missing allow-list place was not refused:\n${output}")
endif()
