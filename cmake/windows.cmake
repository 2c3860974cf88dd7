# The Windows program, corvantis-serve and the tests that run under Wine (included by
# CMakeLists.txt when cross-building with cmake/mingw-w64-x86_64.cmake).
#
# Static libgcc, libstdc++ and winpthread: otherwise Windows looks for their DLLs
# beside the program. The WebView2 loader is the one DLL shipped beside it.
add_link_options(-static)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-fstack-protector-strong)
  add_link_options(-s -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va -fstack-protector-strong)
endif()
# Windows 10 and later: what the WebView2 runtime itself runs on.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# The shell's Windows side without the web view: start-up, the single-instance rule,
# the sealed session store, folders and text, the Win32 window.
add_library(corvantis_shell STATIC src/shell/startup.cpp src/shell/instance_windows.cpp
  src/shell/session_store_dpapi.cpp src/shell/windows_platform.cpp src/shell/window_win32.cpp
  src/shell/downloads_windows.cpp)
target_link_libraries(corvantis_shell PUBLIC corvantis_core corvantis_assets Threads::Threads crypt32 shell32 ole32
  user32 gdi32)
corvantis_strict(corvantis_shell)

set(CORVANTIS_WEBVIEW2 "${CORVANTIS_THIRD_PARTY}/webview2")
if(NOT EXISTS "${CORVANTIS_WEBVIEW2}/include/WebView2.h")
  message(FATAL_ERROR "No WebView2 SDK in ${CORVANTIS_WEBVIEW2} (run tools/windows/fetch.sh)")
endif()
# The backend and the loader, linked against the loader's DLL (its static library is
# built for Microsoft's linker).
add_library(corvantis_webview2 STATIC src/shell/window_webview2.cpp)
target_include_directories(corvantis_webview2 SYSTEM PRIVATE "${CORVANTIS_WEBVIEW2}/include"
  "${CORVANTIS_THIRD_PARTY}/include")
target_link_libraries(corvantis_webview2 PUBLIC corvantis_shell "${CORVANTIS_WEBVIEW2}/x64/WebView2Loader.dll.lib"
  user32 gdi32 shlwapi shcore uuid)
corvantis_strict(corvantis_webview2)
# The oldest runtime the view accepts: the one the SDK was made for, as the SDK's own
# options header names it.
file(STRINGS "${CORVANTIS_WEBVIEW2}/include/WebView2EnvironmentOptions.h" CORVANTIS_WEBVIEW2_TARGET
  REGEX "define CORE_WEBVIEW_TARGET_PRODUCT_VERSION")
string(REGEX MATCH "L\"[0-9.]+\"" CORVANTIS_WEBVIEW2_TARGET "${CORVANTIS_WEBVIEW2_TARGET}")
if(NOT CORVANTIS_WEBVIEW2_TARGET)
  message(FATAL_ERROR "WebView2EnvironmentOptions.h names no CORE_WEBVIEW_TARGET_PRODUCT_VERSION")
endif()
target_compile_definitions(corvantis_webview2 PRIVATE CORVANTIS_WEBVIEW2_TARGET_VERSION=${CORVANTIS_WEBVIEW2_TARGET})

add_executable(corvantis WIN32 src/main.cpp "${CMAKE_CURRENT_BINARY_DIR}/packaging/windows/corvantis.rc")
target_link_libraries(corvantis PRIVATE corvantis_webview2)
corvantis_strict(corvantis)
add_custom_command(TARGET corvantis POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CORVANTIS_WEBVIEW2}/x64/WebView2Loader.dll"
    "$<TARGET_FILE_DIR:corvantis>/WebView2Loader.dll")

add_executable(corvantis-serve src/serve_main.cpp)
target_include_directories(corvantis-serve SYSTEM PRIVATE "${CORVANTIS_THIRD_PARTY}/include")
target_link_libraries(corvantis-serve PRIVATE corvantis_assets Threads::Threads ws2_32)
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/config/devstack.json" CORVANTIS_DEVSTACK_JSON)
string(JSON CORVANTIS_DEVSTACK_REDIRECT GET "${CORVANTIS_DEVSTACK_JSON}" authRedirectUrl)
string(REGEX MATCH ":([0-9]+)/" CORVANTIS_DEVSTACK_PORT "${CORVANTIS_DEVSTACK_REDIRECT}")
target_compile_definitions(corvantis-serve PRIVATE CORVANTIS_SERVE_DEFAULT_PORT=${CMAKE_MATCH_1})
corvantis_strict(corvantis-serve)

# The toolkit-free tests as one Windows console program (make test-windows runs it
# under Wine), with GoogleTest compiled from Debian's source.
if(CORVANTIS_TESTS)
  set(CORVANTIS_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's source (Debian's googletest)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${CORVANTIS_GTEST_SOURCE}" googletest EXCLUDE_FROM_ALL)
  add_executable(corvantis_tests tests/cpp/assets_test.cpp tests/cpp/policy_test.cpp tests/cpp/downloads_test.cpp
    tests/cpp/session_store_test.cpp tests/cpp/bridge_message_test.cpp tests/cpp/instance_test.cpp
    tests/cpp/startup_test.cpp tests/cpp/command_line_test.cpp tests/cpp/windows_test.cpp
    tests/cpp/window_win32_test.cpp)
  target_link_libraries(corvantis_tests PRIVATE corvantis_webview2 gtest gtest_main version)
  add_dependencies(corvantis_tests corvantis)
  target_compile_definitions(corvantis_tests PRIVATE CORVANTIS_WEB_DIR="${CORVANTIS_WEB_DIR}")
  corvantis_strict(corvantis_tests)
  add_custom_command(TARGET corvantis_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CORVANTIS_WEBVIEW2}/x64/WebView2Loader.dll"
      "$<TARGET_FILE_DIR:corvantis_tests>/WebView2Loader.dll")
endif()
