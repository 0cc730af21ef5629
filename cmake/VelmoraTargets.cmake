# One library per source folder: every .cpp in the folder, linked only to the
# libraries below it. A folder with headers only becomes an interface library.
# OWN_ROOT: the library's only include root holds nothing but its own folder,
# so that an include of another library fails to compile in it.
function(velmora_library name)
  cmake_parse_arguments(ARG "OWN_ROOT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(roots ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Programma)
  if(ARG_OWN_ROOT)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(roots ${CMAKE_CURRENT_BINARY_DIR}/include_root)
    file(MAKE_DIRECTORY ${roots})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${roots}/${folder} SYMBOLIC)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${roots})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${roots})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per library, from every .cpp in the test folder. Its tests run on Qt's
# offscreen platform, or on the one QPA names: OpenGL tests need xcb, on the display the test
# command starts, since the offscreen platform has no OpenGL.
# LIBRARY: the library tested when it is not the one of the executable's name, for tests that
# need a program of their own (those that replace the allocation operators).
function(velmora_tests name)
  cmake_parse_arguments(ARG "" "QPA;LIBRARY" "DEPS" ${ARGN})
  if(NOT ARG_QPA)
    set(ARG_QPA offscreen)
  endif()
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE
    VELMORA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # Table cases are named by their index: printed as values, structs show
  # their raw bytes, padding included, and the names change between builds.
  set(modification "")
  if(VELMORA_SANITIZE AND ARG_QPA STREQUAL "xcb")
    # The leak checker's stop-the-world tracer now and then crashes at exit among the
    # OpenGL driver's threads, after every test has passed; these tests run without it.
    set(modification ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  if(VELMORA_TSAN)
    # The toolkit is not built with the sanitizer: races wholly inside it are left out.
    set(modification ENVIRONMENT_MODIFICATION
      "TSAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/tools/tsan.supp")
  endif()
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_QPA}" ${modification})
endfunction()

# A test program of its own whose allocation operators fail an allocation on
# demand, which the library's other tests should not pass through. GEOS: the
# tests fail allocations inside GEOS, whose own losses then stay out of the
# leak check.
function(velmora_memory_tests name)
  cmake_parse_arguments(ARG "GEOS" "LIBRARY" "" ${ARGN})
  velmora_tests(${name} LIBRARY ${ARG_LIBRARY})
  if(NOT TARGET ${name}_tests)
    return()
  endif()
  target_sources(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationFailure.cpp)
  if(ARG_GEOS)
    target_sources(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/GeosLeakSuppression.cpp)
  endif()
endfunction()
