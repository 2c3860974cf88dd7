# The Windows build's libraries (included by CMakeLists.txt when cross-building).
# tools/windows/fetch.sh puts what comes from outside into CORVANTIS_THIRD_PARTY.
set(CORVANTIS_THIRD_PARTY "${CMAKE_CURRENT_SOURCE_DIR}/build/windows/third-party" CACHE PATH
  "Folder of tools/windows/fetch.sh's downloads")
set(CORVANTIS_EMBEDDER "" CACHE FILEPATH "tools/embed-assets built for the machine that builds")
if(NOT EXISTS "${CORVANTIS_EMBEDDER}")
  message(FATAL_ERROR "CORVANTIS_EMBEDDER must name embed-assets built for this machine (make windows builds it)")
endif()
set(CORVANTIS_BROTLI_SOURCE "${CORVANTIS_THIRD_PARTY}/brotli/source")
if(NOT IS_DIRECTORY "${CORVANTIS_BROTLI_SOURCE}/c/dec")
  message(FATAL_ERROR "No Brotli source in ${CORVANTIS_BROTLI_SOURCE} (run tools/windows/fetch.sh)")
endif()

# Windows has no Brotli of its own to call: the decoder is compiled from Debian's
# source of the version the Linux build links (the encoder runs only at build time,
# on the build machine).
enable_language(C)
file(GLOB CORVANTIS_BROTLI_FILES "${CORVANTIS_BROTLI_SOURCE}/c/common/*.c" "${CORVANTIS_BROTLI_SOURCE}/c/dec/*.c")
add_library(corvantis_brotli STATIC ${CORVANTIS_BROTLI_FILES})
target_include_directories(corvantis_brotli SYSTEM PUBLIC "${CORVANTIS_BROTLI_SOURCE}/c/include")
set_target_properties(corvantis_brotli PROPERTIES C_STANDARD 99)
find_package(Threads REQUIRED)
