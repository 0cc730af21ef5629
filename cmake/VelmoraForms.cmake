# The Qt Designer forms of a library, kept in a folder of their own:
#   <template id>-<Name>.ui            dialog templates    ":/dialogs/<id>.ui"
#   menus/<template id>-<Name>.ui      menu bars           ":/menus/<id>.ui"
#   toolbars/<template id>-<Name>.ui   toolbars            ":/toolbars/<id>.ui"
# They become the library's own resources, registered when the program starts.
# Every dialog template gets a header <Name>Ids.h in the build tree, included
# as "<library folder>/<Name>Ids.h" (the library's folder under Programma/, or
# under the project for the tests): its namespace <Name>Ids holds kTemplate and,
# for each control with an id, k and the control's objectName with a capital,
# so that code names the ids and never spells the numbers. The headers follow
# the forms: changing a form runs the configuration again.
function(velmora_forms target folder)
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/Programma ${CMAKE_CURRENT_SOURCE_DIR})
  if(prefix MATCHES "^\\.\\.")
    file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/form_ids)
  set(files "")
  foreach(kind dialogs menus toolbars)
    set(dir ${folder})
    if(NOT kind STREQUAL "dialogs")
      set(dir ${folder}/${kind})
    endif()
    file(GLOB forms CONFIGURE_DEPENDS ${dir}/*.ui)
    foreach(form ${forms})
      get_filename_component(file ${form} NAME)
      if(NOT file MATCHES "^([0-9]+)-([A-Za-z][A-Za-z0-9_]*)\\.ui$")
        message(FATAL_ERROR "${form}: a form is named <template id>-<Name>.ui")
      endif()
      set_source_files_properties(${form} PROPERTIES QT_RESOURCE_ALIAS ${kind}/${CMAKE_MATCH_1}.ui)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form})
      if(kind STREQUAL "dialogs")
        _velmora_write_form_ids(${form} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${root}/${prefix}/${CMAKE_MATCH_2}Ids.h)
      endif()
      list(APPEND files ${form})
    endforeach()
  endforeach()
  if(NOT files)
    message(FATAL_ERROR "${folder} holds no forms")
  endif()
  qt_add_resources(${target} ${target}_forms PREFIX "/" FILES ${files})
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Reads the controls of a form: each <widget> (or <action>) opens a scope
# that its ctrlId property belongs to.
function(_velmora_write_form_ids form id name header)
  file(READ ${form} xml)
  string(REGEX MATCHALL
    "<(widget|action)[^>]*>|</(widget|action)>|<property name=\"ctrlId\"[^>]*>[ \t\r\n]*<number>[0-9]+</number>"
    tokens "${xml}")
  set(scopes "")
  set(constants kTemplate)
  set(lines "inline constexpr unsigned kTemplate = ${id};\n")
  foreach(token ${tokens})
    if(token MATCHES "^</")
      list(POP_BACK scopes)
    elseif(token MATCHES "^<(widget|action)")
      if(NOT token MATCHES "/>$")
        string(REGEX MATCH "name=\"([^\"]*)\"" ignored "${token}")
        list(APPEND scopes "${CMAKE_MATCH_1}")
      endif()
    else()
      string(REGEX MATCH "<number>([0-9]+)</number>" ignored "${token}")
      set(control ${CMAKE_MATCH_1})
      list(GET scopes -1 object)
      # 65535: a static text without an id of its own.
      if(NOT control EQUAL 65535)
        if(NOT object MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
          message(FATAL_ERROR "${form}: the control with id ${control} needs an objectName that names it in C++")
        endif()
        string(SUBSTRING ${object} 0 1 first)
        string(TOUPPER ${first} first)
        string(SUBSTRING ${object} 1 -1 rest)
        set(constant k${first}${rest})
        if(constant IN_LIST constants)
          message(FATAL_ERROR "${form}: two controls would both be named ${constant}")
        endif()
        list(APPEND constants ${constant})
        string(APPEND lines "inline constexpr unsigned ${constant} = ${control};\n")
      endif()
    endif()
  endforeach()
  file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${form})
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT
"// Made by the build from ${source}: change the form, not this file.
#pragma once

namespace ${name}Ids {
${lines}}  // namespace ${name}Ids
")
endfunction()
