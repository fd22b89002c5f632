# cmake -DBUILD_DIR=<build> -DFOLDER=<share folder name> -P InstallCheck.cmake
# Fails (FATAL_ERROR) with what went wrong; touches nothing of the build or source tree.

function(fail message)
  file(REMOVE_RECURSE "${scratch}")
  message(FATAL_ERROR "${message}")
endfunction()

if(DEFINED ENV{TMPDIR})
  set(temp "$ENV{TMPDIR}")
else()
  set(temp "/tmp")
endif()
string(RANDOM LENGTH 10 tag)
set(scratch "${temp}/install-check-${tag}")
set(staged "${scratch}/staged")
set(moved "${scratch}/moved")
file(MAKE_DIRECTORY "${scratch}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${staged}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${out}")
endif()
foreach(expected bin/tidecross bin/tidecross-server share/${FOLDER}/content/layers.json)
  if(NOT EXISTS "${staged}/${expected}")
    fail("the install has no ${expected}")
  endif()
endforeach()
if(EXISTS "${staged}/share/${FOLDER}/content/src")
  fail("the install carries the content's build scripts (content/src)")
endif()

# The staged prefix goes away: a program that still looked there would find nothing.
file(RENAME "${staged}" "${moved}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TIDECROSS_CONTENT_DIR --unset=TIDECROSS_DATA_DIR
                        --unset=SDL_VIDEODRIVER --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        "${moved}/bin/tidecross" --headless --frames 3 --data-dir "${scratch}/data"
                WORKING_DIRECTORY "${scratch}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  fail("the installed game failed (${status}):\n${out}")
endif()
foreach(expected "Tidecross starting (headless)" "Layers from ${moved}/share/${FOLDER}/content/layers.json"
                 "Scene StartScene loaded" "Ran 3 frames")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    fail("the installed game did not print \"${expected}\":\n${out}")
  endif()
endforeach()
string(FIND "${out}" "${BUILD_DIR}" at)
if(NOT at EQUAL -1)
  fail("the installed game reached into the build folder:\n${out}")
endif()
file(REMOVE_RECURSE "${scratch}")
