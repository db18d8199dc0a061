# What `cmake --install` lays out under the prefix: the program in bin/ and its content in
# share/ramparto (the program looks for it there, beside itself), and the desktop entry, metainfo,
# icons, manual and licence where desktops and package tools look for them.
include(GNUInstallDirs)

# AppStream wants the maker's domain in lower case, so the desktop ID is not the app's package identifier
# letter for letter.
set(RP_APP_ID com.halvorn.ramparto)
# The day the version of project() was released; they change together.
set(RP_RELEASE_DATE 2026-12-23)
# Fixed rather than taken from GNUInstallDirs: the program finds its data as ../share/ramparto.
set(RP_DATA_DESTINATION share/ramparto)

# In a build tree the program finds the source tree's content as assets/ beside itself.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

install(TARGETS ramparto RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION ${RP_DATA_DESTINATION} PATTERN "*.md" EXCLUDE)

# The installed game carries the typefaces it was laid out with (a build tree takes the system's).
find_file(RP_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
find_file(RP_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(RP_FONT_REGULAR AND RP_FONT_BOLD)
  install(FILES ${RP_FONT_REGULAR} ${RP_FONT_BOLD} DESTINATION ${RP_DATA_DESTINATION}/fonts)
else()
  message(WARNING "DejaVu fonts not found (package fonts-dejavu-core): the installed game will use "
                  "whatever fonts the system has")
endif()

install(FILES packaging/${RP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${RP_APP_ID}.metainfo.xml.in ${RP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${RP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(packaging/ramparto.6.in ramparto.6 @ONLY)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  # -n: no name or time stamp inside, so the same page always packs to the same bytes.
  add_custom_command(OUTPUT ramparto.6.gz COMMAND ${GZIP_PROGRAM} -9nkf ramparto.6
                     DEPENDS ${CMAKE_BINARY_DIR}/ramparto.6 VERBATIM)
  add_custom_target(rp_manual ALL DEPENDS ramparto.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/ramparto.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${CMAKE_BINARY_DIR}/ramparto.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

install(FILES LICENSE THIRD-PARTY-NOTICES DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ramparto)
