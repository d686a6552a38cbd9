# Third-party dependencies, all from Debian packages.
find_package(Threads REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia Test LinguistTools)
find_package(OpenSSL 3 REQUIRED)
find_package(PkgConfig REQUIRED)
# FFmpeg 5.1 at least (libavformat 59.27): the stream engine relies on its API and its decoding of
# percent-encoded credentials in RTSP addresses.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
    libavformat>=59.27 libavcodec libavutil libswscale libswresample libavdevice)
find_package(OpenGL REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
# Tar and gzip archives of the export, read back by the simulated camera.
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# http-parser and TinyXML ship no CMake or pkg-config files.
find_path(HTTP_PARSER_INCLUDE_DIR http_parser.h REQUIRED)
find_library(HTTP_PARSER_LIBRARY http_parser REQUIRED)
add_library(quorvex::http_parser UNKNOWN IMPORTED)
set_target_properties(quorvex::http_parser PROPERTIES
    IMPORTED_LOCATION ${HTTP_PARSER_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${HTTP_PARSER_INCLUDE_DIR})

# QUORVEX_TINYXML_SOURCE: a folder with Debian's TinyXML sources (tools/fetch-tinyxml-source.sh);
# the library is then compiled here with this build's flags, so the fuzz build instruments it.
set(QUORVEX_TINYXML_SOURCE "" CACHE PATH "TinyXML sources to compile instead of the system library")
if(QUORVEX_TINYXML_SOURCE)
    # One copy for every library that uses it (shared like the core libraries).
    add_library(quorvex_tinyxml ${QUORVEX_LIBRARY_TYPE}
        ${QUORVEX_TINYXML_SOURCE}/tinyxml.cpp ${QUORVEX_TINYXML_SOURCE}/tinystr.cpp
        ${QUORVEX_TINYXML_SOURCE}/tinyxmlerror.cpp ${QUORVEX_TINYXML_SOURCE}/tinyxmlparser.cpp)
    set_target_properties(quorvex_tinyxml PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(quorvex_tinyxml PRIVATE -w)
    # The same defines as Debian's build; its own header is the one included.
    target_compile_definitions(quorvex_tinyxml PUBLIC TIXML_USE_STL)
    target_include_directories(quorvex_tinyxml SYSTEM BEFORE PUBLIC ${QUORVEX_TINYXML_SOURCE})
    add_library(quorvex::tinyxml ALIAS quorvex_tinyxml)
    message(STATUS "TinyXML compiled from ${QUORVEX_TINYXML_SOURCE}")
else()
    find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
    find_library(TINYXML_LIBRARY tinyxml REQUIRED)
    add_library(quorvex::tinyxml UNKNOWN IMPORTED)
    # Debian builds libtinyxml with TIXML_USE_STL; the headers must agree.
    set_target_properties(quorvex::tinyxml PROPERTIES
        IMPORTED_LOCATION ${TINYXML_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
        INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
endif()
