# Installing and packaging. `cmake --install` lays the game out as a Linux game: the program in
# bin/, its scenes in share/vandor/scenes (where the program looks for them, relative to
# itself), a desktop entry and an icon drawn by the build. `cpack` makes the Debian package
# vandor_VERSION_amd64.deb from the same rules (scripts/package).

# Installing and packaging take what the build has made and build nothing themselves: the install
# tests package the build folder while other tests run from it, and scripts/install and
# scripts/package build the targets they need first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# The icon is drawn at build time, at the sizes desktops ask for.
add_executable(vandor_draw_icon ${PROJECT_SOURCE_DIR}/packaging/draw_icon.cpp)
target_link_libraries(vandor_draw_icon PRIVATE PkgConfig::STB)
set(vandor_icons)
foreach(size 48 128 256)
  set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/vandor.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                     COMMAND vandor_draw_icon ${size} ${icon}
                     DEPENDS vandor_draw_icon
                     COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND vandor_icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vandor_icon ALL DEPENDS ${vandor_icons})

# bin/ and share/ are fixed: the game finds share/vandor/scenes from bin/vandor.
install(TARGETS vandor RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes/ DESTINATION share/vandor/scenes)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vandor.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/vandor RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vandor)
set(CPACK_PACKAGE_VENDOR "vandor developers")
set(CPACK_PACKAGE_CONTACT "vandor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mission-based first-person shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Clear each level's objectives before its time runs out: two modes of ten levels, a weapon "
    "shop, a daily reward. Plays in a window with OpenGL 3.3 (software rendering will do).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The shared libraries the program links (as dpkg-shlibdeps finds them on Debian 12), the GL
# driver that lets it draw without a graphics card, and the font it writes with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.3), libsdl2-2.0-0 (>= 2.0.12), \
libepoxy0 (>= 1.5), libbullet3.24, libsqlite3-0 (>= 3.7), libstb0, libgl1, libegl1, \
libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
