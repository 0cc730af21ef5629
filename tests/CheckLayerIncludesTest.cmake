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
