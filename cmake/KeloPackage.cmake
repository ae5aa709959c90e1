# The Debian package of the whole system, kelo-pdf-5_<version>_<arch>.deb: CPack's DEB generator
# packs what the install rules put in place (cmake/KeloInstall.cmake) from this build tree, as
# its tests ran it, and dpkg-shlibdeps names the packages of the libraries the programs load. The
# maintainer scripts, the changelog, the copyright and lintian's overrides are in packaging/deb.
#   cpack --config <build>/CPackConfig.cmake   (scripts/package)

set(kelo_package_sources ${CMAKE_SOURCE_DIR}/packaging/deb)
set(kelo_package_stage ${CMAKE_BINARY_DIR}/packaging)
set(kelo_package_doc ${CMAKE_INSTALL_DATADIR}/doc/kelo-pdf-5)

# The maintainer scripts name the installed files.
kelo_installed_program(KELO_QUEUE_PROGRAM kelo-pdf-5-queue)
set(KELO_QUEUE_RECORD ${KELO_INSTALL_FULL_STATE_DIR}/queue-made)
set(KELO_PDF_SPOOL_FOLDER ${CMAKE_INSTALL_FULL_LOCALSTATEDIR}/spool/kelo-pdf-5)
foreach(script postinst postrm)
  configure_file(${kelo_package_sources}/${script}.in ${kelo_package_stage}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
endforeach()

# The copyright, with that of the copy of libnode the package carries (core/forms/script).
file(READ ${kelo_package_sources}/copyright kelo_copyright)
set(kelo_libnode_copyright ${KELO_LIBNODE_ROOT}/usr/share/doc/libnode108/copyright)
if(EXISTS ${kelo_libnode_copyright})
  file(READ ${kelo_libnode_copyright} kelo_libnode_copyright_text)
  string(APPEND kelo_copyright "${kelo_libnode_copyright_text}")
endif()
file(WRITE ${kelo_package_stage}/copyright "${kelo_copyright}")
install(FILES ${kelo_package_stage}/copyright DESTINATION ${kelo_package_doc})
# Compressed as Debian's tools do: the most, without a name or time in the header.
add_custom_command(OUTPUT ${kelo_package_stage}/changelog.gz
                   COMMAND sh -c "gzip -9nc '${kelo_package_sources}/changelog' > '${kelo_package_stage}/changelog.gz'"
                   DEPENDS ${kelo_package_sources}/changelog COMMENT "Compressing the package's changelog" VERBATIM)
add_custom_target(kelo_package_changelog ALL DEPENDS ${kelo_package_stage}/changelog.gz)
install(FILES ${kelo_package_stage}/changelog.gz DESTINATION ${kelo_package_doc})
install(FILES ${kelo_package_sources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kelo-pdf-5)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelo-pdf-5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELO_PRODUCT_NAME} developers <kelo-pdf-5@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PDF workspace: view, edit and convert PDF documents")
# The long description; CPack writes it as it is (no quotes in it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${KELO_PRODUCT_NAME} opens, edits and saves PDF documents: pages, text, comments,
forms and signatures, with text recognition and scanning. It converts
documents to and from PDF, and installs the virtual printer ${KELO_PRODUCT_NAME},
whose prints become PDF files, with the services that take them, the file
managers' Convert to PDF commands, the office suite's add-in and a
thumbnailer for PDF files.")
# The programs the system runs and the data it reads besides the libraries dpkg-shlibdeps finds:
# Ghostscript converts the prints, CUPS runs the virtual printer (its filters make PDF of printed
# text), the session bus carries the services, xdg-utils opens results and mail; the substitute fonts, CMaps and the CMYK profile are
# read from their packages' folders. The libraries the platform layer and the imaging library open
# on first use rather than link are named too, as dpkg-shlibdeps cannot see them: libcurl (web
# requests), libcups (the print server), cairo (the print back end), libtiff and giflib (TIFF and
# GIF images), libsystemd (the session bus and login sessions), SQLite (the registry), fontconfig
# (the installed fonts), OpenSSL's libcrypto (signatures) and ICU's common library (case folding,
# passwords); the engine's JBIG2 and JPEG 2000 decoders open jbig2dec and OpenJPEG the same way.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "ghostscript, cups-daemon, cups-client, cups-filters, default-dbus-session-bus | dbus-session-bus, libcurl4, libcups2, libcairo2, libtiff6, libgif7, libsystemd0, libsqlite3-0, libfontconfig1, libssl3, libicu72, libjbig2dec0, libopenjp2-7, xdg-utils, fonts-urw-base35, fonts-dejavu-core, poppler-data, libgs-common")
# Text recognition (loaded at run time) with English data, drawing on the GPU through EGL, the
# Nautilus road of the file manager's commands, and the toolkit's translations of its own dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libtesseract5, tesseract-ocr-eng, libegl1, python3-nautilus, qt6-translations-l10n")
# Office documents are converted, and the office add-in runs, in LibreOffice.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer, libreoffice-calc, libreoffice-impress, python3-uno")
# The autostart entry is the one file in /etc: the administrator's changes to it are kept.
file(WRITE ${kelo_package_stage}/conffiles "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart/kelo-pdf-5-recaster.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${kelo_package_stage}/postinst;${kelo_package_stage}/postrm;${kelo_package_stage}/conffiles")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# Absolute destinations (the CUPS backend's folder, /etc, /var) land in the package's tree too.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# xz on every core the build may use.
set(CPACK_THREADS 0)
include(CPack)
