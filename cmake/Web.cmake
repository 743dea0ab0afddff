# The WebAssembly build (the `web` preset, emscripten 3.1.6): the libraries come from the cache
# that scripts/web builds, the SDL backend is linked into the program instead of loaded as a
# module, and the test suite runs under node.

set(SLIDELOCK_WEB_PREFIX "$ENV{SLIDELOCK_WEB_PREFIX}" CACHE PATH "Where scripts/web installed the web libraries (it sets this)")
if(NOT SLIDELOCK_WEB_PREFIX OR NOT EXISTS "${SLIDELOCK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries at '${SLIDELOCK_WEB_PREFIX}': build the web version with scripts/web, which builds them and sets SLIDELOCK_WEB_PREFIX")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SLIDELOCK_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SLIDELOCK_WEB_PREFIX}")

# What emscripten's libc++ 13 lacks, in one folder that only this build sees.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/compat/libcxx13)
# clang finds the coroutine traits of the shim in std::experimental, which it still accepts.
# Exceptions are WebAssembly's own (try and catch in the wasm): emscripten's older kind routes
# every call that may unwind through a JavaScript trampoline, which cost a fifth of a frame.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# The installed configs of the static libraries name their targets *-static, and SDL2_image's
# asks for libjpeg and libpng although it decodes with its bundled stb_image.
foreach(decoder JPEG::JPEG PNG::PNG)
  add_library(${decoder} INTERFACE IMPORTED)
endforeach()

macro(slidelock_web_sdl_targets)
  foreach(lib SDL2 SDL2_ttf SDL2_image)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
  endforeach()
endmacro()

# The game's page: app/web/ around the same runner, engine and game libraries.
function(slidelock_web_program)
  file(GLOB WEB_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
  add_executable(slidelock ${WEB_SOURCES})
  set_target_properties(slidelock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
  target_include_directories(slidelock PRIVATE ${ENGINE_VIEW_backend_sdl})
  target_link_libraries(slidelock PRIVATE slidelock_app engine_backend_sdl slidelock_warnings)
  set(funcs ${CMAKE_BINARY_DIR}/web-library-funcs.json)
  # A self-built SDL2 calls these from its JavaScript; emscripten leaves them out unless asked.
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(slidelock PRIVATE
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
    -sMINIFY_HTML=0 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ccall\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_slidelock_web_read\",\"_slidelock_web_start_sound\"]"
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/app/web/web-pre.js"
    "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/app/web/web-library.js"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}"
    "SHELL:--exclude-file *.script" "SHELL:--exclude-file *.py")
  # The content is packed at link time: a changed scene or picture must link again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS content/*)
  set_target_properties(slidelock PROPERTIES LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/app/web/web-pre.js;${CMAKE_CURRENT_SOURCE_DIR}/app/web/web-library.js;${packed}")
endfunction()

# The suite under node, with the host's files reachable at their own paths. A test that needs what a
# page has not (processes, threads, file locks, ...) skips itself there (tests/support/Lacks.h).
function(slidelock_web_tests)
  # NODERAWFS brings in emscripten's socket calls, whose JavaScript needs htons and ntohs kept.
  target_link_options(slidelock_tests PRIVATE -sNODERAWFS=1 "-sEXPORTED_FUNCTIONS=[\"_main\",\"_htons\",\"_ntohs\"]")
  # The suite's own files unoptimised and its program linked without binaryen's passes: the
  # engine and the game under test are the page's own optimised libraries, and the tests' code
  # compiles in a third of the time (this build is the web part's largest cost in CI).
  target_compile_options(slidelock_tests PRIVATE -O0)
  target_link_options(slidelock_tests PRIVATE -O0 -sASSERTIONS=0)
  target_precompile_headers(slidelock_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional>)
  # In four shards, which ctest runs side by side (GoogleTest's own sharding, passed in by
  # tests/web/node-shard.js).
  target_link_options(slidelock_tests PRIVATE "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-shard.js")
  set_property(TARGET slidelock_tests APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-shard.js)
  set(shards 4)
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME web_suite_${shard} COMMAND node --no-experimental-fetch $<TARGET_FILE:slidelock_tests>)
    set_tests_properties(web_suite_${shard} PROPERTIES TIMEOUT 600
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
