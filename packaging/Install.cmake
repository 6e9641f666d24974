# What `cmake --install` puts where, and the Debian package built from it with CPack
# (tools/package). The program finds its data from its own folder (app/AssetsFolder.h), so the
# layout below is fixed relative to the prefix: <prefix>/<bin or games>/keyloom beside
# <prefix>/share/keyloom.

set(KEYLOOM_APP_ID "net.ostrel.keyloom" CACHE STRING
  "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
set(KEYLOOM_INSTALL_BINDIR "bin" CACHE STRING
  "Folder under the prefix for the program: bin, or games for the Debian package")
set(KEYLOOM_SCREENSHOT_URLS "" CACHE STRING
  "Addresses of the screenshots shown by software centres (a list; the first is the default)")
set(KEYLOOM_HOMEPAGE_URL "" CACHE STRING "The game's home page, for AppStream and the package")
set(KEYLOOM_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's licence")
set(KEYLOOM_DEVELOPER "Ostrel" CACHE STRING "Who makes the game")
set(KEYLOOM_PACKAGE_MAINTAINER "Keyloom Maintainers <keyloom@ostrel.net>" CACHE STRING
  "Maintainer field of the Debian package: name <address>")
set(KEYLOOM_RELEASE_DATE "2026-12-24" CACHE STRING "Release date of this version (YYYY-MM-DD)")
option(KEYLOOM_SYSTEM_FONT
  "Link the font to fonts-jetbrains-mono's file and depend on that package instead of copying it" OFF)

if(NOT KEYLOOM_INSTALL_BINDIR MATCHES "^[A-Za-z0-9_.-]+$")
  message(FATAL_ERROR "KEYLOOM_INSTALL_BINDIR must be one folder name (bin, games), "
    "because the program looks for share/keyloom beside it; got '${KEYLOOM_INSTALL_BINDIR}'")
endif()

set(_pkg ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS keyloom RUNTIME DESTINATION ${KEYLOOM_INSTALL_BINDIR})

# Data: the designers' notes stay in the repository; the font is handled below.
install(DIRECTORY assets/ DESTINATION share/keyloom
  PATTERN README.md EXCLUDE
  PATTERN fonts EXCLUDE)
if(KEYLOOM_SYSTEM_FONT)
  install(CODE "
    set(_fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/keyloom/fonts\")
    file(RELATIVE_PATH _target \"\${CMAKE_INSTALL_PREFIX}/share/keyloom/fonts\" \"${KEYLOOM_FONT_SOURCE}\")
    file(MAKE_DIRECTORY \"\${_fonts}\")
    message(STATUS \"Linking: \${_fonts}/JetBrainsMono-Regular.ttf -> \${_target}\")
    file(CREATE_LINK \"\${_target}\" \"\${_fonts}/JetBrainsMono-Regular.ttf\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_fonts}/JetBrainsMono-Regular.ttf\")")
else()
  install(FILES ${KEYLOOM_FONT_FILE} DESTINATION share/keyloom/fonts)
  # The font's licence travels with every copy of it.
  if(EXISTS /usr/share/doc/fonts-jetbrains-mono/copyright)
    install(FILES /usr/share/doc/fonts-jetbrains-mono/copyright DESTINATION share/keyloom/fonts
      RENAME JetBrainsMono-COPYRIGHT)
  endif()
endif()

# The desktop entry names the installed program by its full path, which is known only when
# installing (--prefix, CPack's /usr), so it is written then.
install(CODE "
  set(KEYLOOM_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${KEYLOOM_INSTALL_BINDIR}/keyloom\")
  set(KEYLOOM_APP_ID \"${KEYLOOM_APP_ID}\")
  set(_entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${KEYLOOM_APP_ID}.desktop\")
  message(STATUS \"Installing: \${_entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/keyloom.desktop.in\" \"\${_entry}\" @ONLY)
  file(CHMOD \"\${_entry}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_entry}\")")

foreach(_size 48 64 128 256 512)
  install(FILES packaging/icons/keyloom-${_size}.png
    DESTINATION share/icons/hicolor/${_size}x${_size}/apps RENAME ${KEYLOOM_APP_ID}.png)
endforeach()
install(FILES packaging/icons/keyloom.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${KEYLOOM_APP_ID}.svg)

# AppStream: the screenshots' and home page's addresses are settings, since where the project is
# published is not the code's business.
set(KEYLOOM_METAINFO_URLS "")
if(KEYLOOM_HOMEPAGE_URL)
  set(KEYLOOM_METAINFO_URLS "  <url type=\"homepage\">${KEYLOOM_HOMEPAGE_URL}</url>\n")
endif()
set(KEYLOOM_METAINFO_SCREENSHOTS "")
if(KEYLOOM_SCREENSHOT_URLS)
  set(_kind " type=\"default\"")
  foreach(_url ${KEYLOOM_SCREENSHOT_URLS})
    string(APPEND KEYLOOM_METAINFO_SCREENSHOTS "    <screenshot${_kind}>\n      <image>${_url}</image>\n    </screenshot>\n")
    set(_kind "")
  endforeach()
  set(KEYLOOM_METAINFO_SCREENSHOTS "  <screenshots>\n${KEYLOOM_METAINFO_SCREENSHOTS}  </screenshots>\n")
endif()
configure_file(packaging/keyloom.metainfo.xml.in ${_pkg}/${KEYLOOM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_pkg}/${KEYLOOM_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The manual page and the package's documents, compressed as Debian wants them (no time stamps);
# the changelog's date is the release date, in the form Debian changelogs use.
string(REPLACE "-" ";" _date "${KEYLOOM_RELEASE_DATE}")
list(GET _date 0 _year)
list(GET _date 1 _month)
list(GET _date 2 _day)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
set(KEYLOOM_RELEASE_DATE_RFC2822 "${_day} ${_month_name} ${_year} 12:00:00 +0000")
configure_file(packaging/keyloom.6 ${_pkg}/keyloom.6 @ONLY)
configure_file(packaging/changelog ${_pkg}/changelog @ONLY)
configure_file(packaging/copyright.in ${_pkg}/copyright @ONLY)
find_program(KEYLOOM_GZIP gzip REQUIRED)
foreach(_doc keyloom.6 changelog)
  execute_process(COMMAND ${KEYLOOM_GZIP} -9nf ${_pkg}/${_doc} -c OUTPUT_FILE ${_pkg}/${_doc}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${_pkg}/keyloom.6.gz DESTINATION share/man/man6)
install(FILES ${_pkg}/changelog.gz ${_pkg}/copyright DESTINATION share/doc/keyloom)

# The Debian package (tools/package builds it with the settings for /usr/games).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keyloom)
set(CPACK_PACKAGE_VENDOR "${KEYLOOM_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KEYLOOM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game dressed as a terminal break-in")
set(CPACK_PACKAGE_DESCRIPTION
  "Keyloom is a word-guessing game dressed as a break-in at a computer terminal.\nType a five-letter password and the terminal prints it back letter by letter:\ngreen for a letter in its place, yellow for one elsewhere in the password,\ngrey for one that is not in it. Won games unlock pieces of a picture\ncollection.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KEYLOOM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
if(KEYLOOM_SYSTEM_FONT)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-jetbrains-mono)
endif()
if(KEYLOOM_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KEYLOOM_HOMEPAGE_URL}")
endif()
include(CPack)
