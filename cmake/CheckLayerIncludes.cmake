# Fails when a source in a folder that must build without a display includes a GUI header (Qt, or
# the drawing-surface and window layers of platform/), or when a source in a folder that must stay
# off the system includes a POSIX header (those services belong behind platform/).
# GUI_SIDE names folders inside those that are libraries on the drawing-surface side of the
# line (such as core/gui), whose sources may include the drawing surface.
#   cmake -DGUI_FREE="dir|dir..." -DPOSIX_FREE="dir|dir..." [-DGUI_SIDE="dir|dir..."] -P CheckLayerIncludes.cmake
set(include_start "^[ \t]*#[ \t]*include[ \t]*")
set(gui_header "${include_start}[<\"](Qt[A-Za-z0-9]*/|Q[A-Z][A-Za-z0-9]*[>\"]|q[a-z0-9_]+\\.h>|platform/(gui|widgets)/)")
set(posix_header "${include_start}<((unistd|fnmatch|glob|dirent|fcntl|pwd|grp|spawn|dlfcn|poll|pthread|termios|syslog|libgen|wordexp|semaphore|strings)\\.h|(sys|netinet|arpa)/)")

set(offences "")

function(check_folders folders pattern what skipped)
  string(REPLACE "|" ";" folders "${folders}")
  string(REPLACE "|" ";" skipped "${skipped}")
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "No such folder to check: ${folder}")
    endif()
    file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.hpp" "${folder}/*.c" "${folder}/*.cpp")
    foreach(source IN LISTS sources)
      set(gui_side FALSE)
      foreach(side IN LISTS skipped)
        cmake_path(IS_PREFIX side "${source}" inside)
        if(inside)
          set(gui_side TRUE)
        endif()
      endforeach()
      if(gui_side)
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

if(offences)
  message(FATAL_ERROR "Includes that break the layers:${offences}")
endif()
message(STATUS "Layer includes hold")
