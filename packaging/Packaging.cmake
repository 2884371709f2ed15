# Installation and the Debian package.
include(GNUInstallDirs)

set(TALVEN_MAINTAINER "TALVEN maintainers <maintainers@users.noreply.c-seed-fbb5aade.example>"
    CACHE STRING "Maintainer named in the Debian package")

# Debian wants the manual page and the changelog compressed, reproducibly (no name, no time).
find_program(GZIP gzip REQUIRED)
set(talven_gz_dir ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${talven_gz_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${talven_gz_dir}
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${talven_gz_dir}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(talven_docs ALL DEPENDS ${talven_gz_dir}/changelog.gz)

if(TARGET talven)
  install(TARGETS talven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The manual names the installed files where the prefix of this install puts
# them (cmake --install --prefix, or the package's /usr), so it is made then.
install(CODE "
  set(talven_manual_source \"${CMAKE_SOURCE_DIR}/doc/talven.1\")
  set(talven_manual_work \"${talven_gz_dir}/installed\")
  set(talven_gzip \"${GZIP}\")
  set(talven_docdir \"${CMAKE_INSTALL_DOCDIR}\")
  set(talven_datadir \"${CMAKE_INSTALL_DATADIR}\")
  set(talven_mandir \"${CMAKE_INSTALL_MANDIR}\")
  include(\"${CMAKE_SOURCE_DIR}/packaging/install_manual.cmake\")")
install(FILES packaging/talven.bash RENAME talven
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES README.md RENAME README DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright ${talven_gz_dir}/changelog.gz doc/talven-json.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES samples/ROOKIE.PLT DESTINATION ${CMAKE_INSTALL_DATADIR}/talven)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TALVEN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for X-Wing pilot files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALVEN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The terminfo library is opened at run time, out of the dependencies' sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtinfo6")
# The completion script does nothing without bash's completion framework.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary on the first line and this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TALVEN opens a pilot file of the space-combat game X-Wing (.PLT, one
1706-byte record per pilot) in a text-mode screen with menus, dialogs and
mouse support. Every interpreted value can be changed: rank, skill, medals,
training, historic missions, tours of duty, scores, kills and captures.
Quick Revive brings a captured or killed pilot back in one step, and a
187-line career summary can be read, printed or written to a file.
.
The same program works from scripts: it prints summaries, writes every
field as JSON, sets fields with the dialogs' range checks, revives and
checks pilot files.")
include(CPack)

# The packaging tests run the program from bash: a host build only.
if(TALVEN_TESTS AND NOT CMAKE_CROSSCOMPILING)
  set(talven_binary_arg)
  set(talven_sample_arg)
  if(TARGET talven)
    set(talven_binary_arg $<TARGET_FILE:talven>)
    set(talven_sample_arg ${CMAKE_SOURCE_DIR}/samples/ROOKIE.PLT)
  endif()
  add_test(NAME packaging.completion
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/completion_test.sh
                   ${CMAKE_SOURCE_DIR}/packaging/talven.bash ${talven_binary_arg})
  add_test(NAME packaging.man_page
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/man_page_test.sh
                   ${CMAKE_SOURCE_DIR}/doc/talven.1 ${talven_binary_arg} ${talven_sample_arg})
  set_tests_properties(packaging.completion packaging.man_page PROPERTIES LABELS unit)
  if(TARGET talven)
    add_test(NAME packaging.json_schema
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/json_schema_test.sh
                     ${CMAKE_SOURCE_DIR}/doc/talven-json.schema.json ${talven_binary_arg}
                     ${talven_sample_arg})
    set_tests_properties(packaging.json_schema PROPERTIES LABELS unit)
  endif()
endif()
