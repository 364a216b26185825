# Installs Curvix as a desktop program: both programs, the menu entry, the icons, the document
# type, the software-centre metadata and the manual pages. tests/install checks the result.

set(CURVIX_APP_ID org.example.curvix)
set(curvix_data ${PROJECT_SOURCE_DIR}/data)
set(curvix_data_out ${PROJECT_BINARY_DIR}/data)

if(TARGET curvix)
  install(TARGETS curvix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${curvix_data}/${CURVIX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${curvix_data}/${CURVIX_APP_ID}.metainfo.xml.in
  ${curvix_data_out}/${CURVIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${curvix_data_out}/${CURVIX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${curvix_data}/curvix-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME curvix.xml)

foreach(page curvix curvix-cli)
  configure_file(${curvix_data}/man/${page}.1.in ${curvix_data_out}/man/${page}.1 @ONLY)
  install(FILES ${curvix_data_out}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(curvix_icon_svg ${curvix_data}/icons/curvix.svg)
install(FILES ${curvix_icon_svg}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${CURVIX_APP_ID}.svg)

# Menus and panels that cannot scale SVG pick these raster sizes.
find_program(CURVIX_RSVG_CONVERT rsvg-convert)
if(CURVIX_RSVG_CONVERT)
  set(curvix_icon_pngs)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${curvix_data_out}/icons/${size}x${size}/${CURVIX_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${curvix_data_out}/icons/${size}x${size}
      COMMAND ${CURVIX_RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${png} ${curvix_icon_svg}
      DEPENDS ${curvix_icon_svg}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND curvix_icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(curvix_icons ALL DEPENDS ${curvix_icon_pngs})
else()
  message(WARNING "rsvg-convert was not found (Debian package librsvg2-bin): the PNG icons are "
                  "not built and only the SVG icon is installed")
endif()

# A direct install should make .pvx files open with Curvix at once. Packagers install into a
# staging DESTDIR and leave these caches to the package manager's triggers, so skip them there.
install(CODE "set(curvix_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    if(IS_ABSOLUTE "${curvix_datadir}")
      set(curvix_share "${curvix_datadir}")
    else()
      set(curvix_share "${CMAKE_INSTALL_PREFIX}/${curvix_datadir}")
    endif()
    find_program(curvix_update_mime update-mime-database)
    if(curvix_update_mime)
      message(STATUS "Updating the MIME database in ${curvix_share}/mime")
      execute_process(COMMAND "${curvix_update_mime}" "${curvix_share}/mime"
        RESULT_VARIABLE curvix_result)
      if(NOT curvix_result EQUAL 0)
        message(WARNING "update-mime-database failed: ${curvix_result}")
      endif()
    endif()
    find_program(curvix_update_desktop update-desktop-database)
    if(curvix_update_desktop)
      message(STATUS "Updating the desktop database in ${curvix_share}/applications")
      execute_process(COMMAND "${curvix_update_desktop}" "${curvix_share}/applications"
        RESULT_VARIABLE curvix_result)
      if(NOT curvix_result EQUAL 0)
        message(WARNING "update-desktop-database failed: ${curvix_result}")
      endif()
    endif()
  endif()
]])
