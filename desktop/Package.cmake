# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvane)
set(CPACK_PACKAGE_VENDOR Norvane)
set(CPACK_PACKAGE_CONTACT "Norvane <packages@norvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice-exam simulator for the Tarvik technician certification")
# Each line of the long description stays under 80 columns with the space the control file puts
# before it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Timed practice exams of randomly drawn multiple-choice questions, with\n"
  "answer look-up, exhibit pictures, a score sheet out of 1000 with results by\n"
  "category, printing, a review of wrong answers and a browser of each bank\n"
  "with its key. Five programs, each in the desktop's menu: quon and vesko\n"
  "(operating systems and core hardware, three banks each), their\n"
  "single-bank demos, and norvane_custom, which imports your own questions\n"
  "(Aiken, GIFT, Moodle XML, QTI, CSV) and runs the same exams on them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries (Qt, SQLite, the C++ runtime) are found by dpkg-shlibdeps; the fonts the
# windows ask for are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, libqt6charts6")
# The help's web links open through xdg-open; without it the program says which package to add.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
