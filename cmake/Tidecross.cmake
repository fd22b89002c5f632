# Helpers shared by every module's CMakeLists.txt.

set(TIDECROSS_SOURCE_ROOT ${PROJECT_SOURCE_DIR})

# The programs' data and share/ folder name (apps/common/Product.h).
set(TIDECROSS_FOLDER tidecross)

# Programs find their content from where they run (platform::Application::FindContent):
# installed, at ../share/tidecross/content beside bin/; in a build folder, through this link
# at its top. `cmake --install` puts the programs in bin/ and the content in share/tidecross/.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/${TIDECROSS_FOLDER}/content
        PATTERN "src" EXCLUDE)

function(tidecross_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TIDECROSS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(tidecross_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${dir}/${child} ${PROJECT_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# Adds every folder below DIR that holds a CMakeLists.txt (tests mirror src/).
function(tidecross_add_subfolders_recursive dir)
  file(GLOB_RECURSE lists ${PROJECT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(folder ${list_file} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
    add_subdirectory(${folder} ${PROJECT_BINARY_DIR}/${rel})
  endforeach()
endfunction()

# Turns pkg-config module names into imported targets linked to TARGET.
function(tidecross_link_pkgs target visibility)
  foreach(pkg IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${pkg} id)
    if(NOT TARGET PkgConfig::tc_${id})
      pkg_check_modules(tc_${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${target} ${visibility} PkgConfig::tc_${id})
  endforeach()
endfunction()

# An engine module: src/platform/<name>/ becomes the static library platform_<name>.
#   tidecross_platform_module(render DEPENDS core PKGS sdl2 epoxy LIBS tinygltf)
# SERVER_ONLY keeps a module out of the engine the game links (the cluster's Redis client).
function(tidecross_platform_module name)
  cmake_parse_arguments(M "SERVER_ONLY" "" "DEPENDS;PKGS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(platform_${name} STATIC ${sources})
  target_include_directories(platform_${name} PUBLIC ${TIDECROSS_SOURCE_ROOT}/src)
  foreach(dep IN LISTS M_DEPENDS)
    target_link_libraries(platform_${name} PUBLIC platform_${dep})
  endforeach()
  tidecross_link_pkgs(platform_${name} PUBLIC ${M_PKGS})
  target_link_libraries(platform_${name} PUBLIC ${M_LIBS} Threads::Threads)
  tidecross_warnings(platform_${name})
  if(NOT M_SERVER_ONLY)
    set_property(GLOBAL APPEND PROPERTY TIDECROSS_PLATFORM_MODULES platform_${name})
  endif()
endfunction()

# A test executable: every .cpp in the calling folder, run by CTest case by case. It links
# tests/support (the headless world and shared helpers, included as "support/...").
# LABEL names its cases' CTest label instead of "game" (ctest -L cluster).
#   tidecross_test(net DEPENDS platform_net)
function(tidecross_test name)
  cmake_parse_arguments(T "" "TIMEOUT;LABEL" "DEPENDS;PKGS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${T_DEPENDS} ${T_LIBS} test_support GTest::gmock GTest::gtest GTest::gtest_main)
  tidecross_link_pkgs(test_${name} PRIVATE ${T_PKGS})
  target_compile_definitions(test_${name} PRIVATE
    TIDECROSS_SOURCE_DIR="${TIDECROSS_SOURCE_ROOT}" TIDECROSS_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  tidecross_warnings(test_${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Engine tests (tests/platform) carry the label "engine", the rest "game": a small machine's
  # sanitizer pass can build and run the engine's alone (target engine_tests, ctest -L engine).
  file(RELATIVE_PATH folder ${TIDECROSS_SOURCE_ROOT}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^platform(/|$)")
    set(label engine)
    set_property(GLOBAL APPEND PROPERTY TIDECROSS_ENGINE_TESTS test_${name})
  elseif(T_LABEL)
    set(label ${T_LABEL})
  else()
    set(label game)
  endif()
  include(GoogleTest)
  # NO_PRETTY_VALUES: a case's printed parameter (often raw bytes with pointers) would make its
  # test name change from build to build.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS ${label} ENVIRONMENT "TIDECROSS_SOURCE_DIR=${TIDECROSS_SOURCE_ROOT}")
endfunction()

# A benchmark executable (Google Benchmark), run by `make bench`.
function(tidecross_bench name)
  cmake_parse_arguments(B "" "" "DEPENDS;PKGS;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${B_DEPENDS} ${B_LIBS} benchmark::benchmark)
  target_include_directories(bench_${name} PRIVATE ${TIDECROSS_SOURCE_ROOT}/bench)
  tidecross_link_pkgs(bench_${name} PRIVATE ${B_PKGS})
  tidecross_warnings(bench_${name})
  set_property(GLOBAL APPEND PROPERTY TIDECROSS_BENCHES bench_${name})
endfunction()

# A libFuzzer target (clang only): fuzz/<name>/*.cpp.
function(tidecross_fuzz name)
  cmake_parse_arguments(F "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(fuzz_${name} ${sources})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${F_DEPENDS} ${F_LIBS})
endfunction()
