# Fails when a source in a folder that must build without a display includes a GUI header (Qt, or
# the drawing-surface and window layers of platform/), or when a source in a folder that must stay
# off the system includes a POSIX header (those services belong behind platform/).
# GUI_SIDE names folders inside those that are libraries on the drawing-surface side of the
# line (such as core/gui), whose sources may include the drawing surface.
# Each third-party library's headers may be included only in the folders and files of its
# allow-list (<NAME>_ALLOWED), anywhere in THIRD_PARTY_SCANNED: GL (OpenGL and GLU), ODBC, GEOS
# and TIFF.
#   cmake -DGUI_FREE="dir|dir..." -DPOSIX_FREE="dir|dir..." [-DGUI_SIDE="dir|dir..."]
#         [-DTHIRD_PARTY_SCANNED="dir|dir..." -DGL_ALLOWED="path|path..." -DODBC_ALLOWED=...
#          -DGEOS_ALLOWED=... -DTIFF_ALLOWED=...] -P CheckLayerIncludes.cmake
set(include_start "^[ \t]*#[ \t]*include[ \t]*")
set(gui_header "${include_start}[<\"](Qt[A-Za-z0-9]*/|Q[A-Z][A-Za-z0-9]*[>\"]|q[a-z0-9_]+\\.h>|platform/(gui|widgets)/)")
set(third_party_headers GL ODBC GEOS TIFF)
set(GL_header "${include_start}[<\"]GL/")
set(ODBC_header "${include_start}[<\"](sql|sqlext|sqltypes|sqlucode)\\.h[>\"]")
set(GEOS_header "${include_start}[<\"]geos_c\\.h[>\"]")
set(TIFF_header "${include_start}[<\"]tiffio\\.h(xx)?[>\"]")
set(posix_header "${include_start}<((unistd|fnmatch|glob|dirent|fcntl|pwd|grp|spawn|dlfcn|poll|pthread|termios|syslog|libgen|wordexp|semaphore|strings)\\.h|(sys|netinet|arpa)/)")

set(offences "")

# Sources in `skipped` (folders or single files) are not looked at.
function(check_folders folders pattern what skipped)
  string(REPLACE "|" ";" folders "${folders}")
  string(REPLACE "|" ";" skipped "${skipped}")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "No such folder to check: ${folder}")
    endif()
    file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.hpp" "${folder}/*.c" "${folder}/*.cpp")
    foreach(source IN LISTS sources)
      set(left_out FALSE)
      foreach(place IN LISTS skipped)
        cmake_path(IS_PREFIX place "${source}" NORMALIZE inside)
        if(inside)
          set(left_out TRUE)
        endif()
      endforeach()
      if(left_out)
        continue()
      endif()
      file(STRINGS "${source}" lines REGEX "${pattern}")
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        string(APPEND offences "\n  ${source}: ${line} (${what})")
      endforeach()
    endforeach()
  endforeach()
  set(offences "${offences}" PARENT_SCOPE)
endfunction()

if(DEFINED GUI_FREE)
  check_folders("${GUI_FREE}" "${gui_header}" "GUI header below rendering" "${GUI_SIDE}")
endif()
if(DEFINED POSIX_FREE)
  check_folders("${POSIX_FREE}" "${posix_header}" "POSIX header outside platform/" "")
endif()

foreach(library IN LISTS third_party_headers)
  if(NOT DEFINED ${library}_ALLOWED)
    continue()
  endif()
  string(REPLACE "|" ";" allowed "${${library}_ALLOWED}")
  foreach(place IN LISTS allowed)
    if(NOT EXISTS "${place}")
      message(FATAL_ERROR "No such place on the ${library} allow-list: ${place}")
    endif()
  endforeach()
  check_folders("${THIRD_PARTY_SCANNED}" "${${library}_header}" "${library} header outside its allow-list"
    "${${library}_ALLOWED}")
endforeach()

if(offences)
  message(FATAL_ERROR "Includes that break the layers:${offences}")
endif()
message(STATUS "Layer includes hold")
