# Installation and the Debian package: the two programs, the desktop entry, icons, AppStream
# metadata, manual pages and bash completion. The resources are compiled into the programs and
# the fonts come from fonts-dejavu-core, so nothing else is installed.
include(GNUInstallDirs)

set(kelo_app_id app.kelo.Companion)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(generated_dir ${PROJECT_BINARY_DIR}/packaging)

# One version for the programs and the package: the one the app prints.
file(STRINGS ${PROJECT_SOURCE_DIR}/App/AppInfo.h version_line REGEX "kVersion = \"[0-9.]+\"")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" kelo_version "${version_line}")

install(TARGETS kelo-app kelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${kelo_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${kelo_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/${kelo_app_id}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${kelo_app_id}.xml)
install(FILES ${packaging_dir}/kelo.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kelo)

# Icons: the drawing itself, and the raster sizes menus ask for, rendered from it.
set(icon_svg ${packaging_dir}/${kelo_app_id}.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_theme}/scalable/apps)
set(generated_files "")
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${generated_dir}/icons/${size}/${kelo_app_id}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}/icons/${size}
    COMMAND rsvg-convert -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps)
  list(APPEND generated_files ${png})
endforeach()

# Manual pages from each program's own --help, so they never disagree with it.
function(kelo_manual_page program summary)
  set(page ${generated_dir}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}/man
    COMMAND help2man --no-info --version-string=${kelo_version} --name=${summary}
            --include=${packaging_dir}/${program}.h2m --output=${generated_dir}/man/${program}.1
            $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${generated_dir}/man/${program}.1
    DEPENDS ${program} ${packaging_dir}/${program}.h2m VERBATIM)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(generated_files ${generated_files} ${page} PARENT_SCOPE)
endfunction()
kelo_manual_page(kelo-app "companion app of the KELO robot")
kelo_manual_page(kelo "the KELO robot's packets, kinematics and motion files from a terminal")

# The package's own documents.
set(changelog ${generated_dir}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nc ${packaging_dir}/changelog > ${changelog}
  DEPENDS ${packaging_dir}/changelog VERBATIM)
list(APPEND generated_files ${changelog})
install(FILES ${changelog} ${packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelo)
add_custom_target(kelo_install_files ALL DEPENDS ${generated_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelo)
set(CPACK_PACKAGE_VERSION ${kelo_version})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The KELO Companion developers <developers@kelo.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion app of the KELO Bluetooth LE robot arm")
# Lines of at most 80 characters, as package tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Finds the KELO robot over Bluetooth LE (or simulates it), drives its arm axis"
  "by axis or by the tip in millimetres, mirrors every command on a 3D model with"
  "physics, records motions as timelines of key scenes and plays them back, and"
  "has two mini games. The kelo tool scripts the same logic from a terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, which no linker sees: GL through libepoxy, Mesa's drivers, the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
