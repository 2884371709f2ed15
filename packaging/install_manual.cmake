# Run at install time: the manual with the file names of this install's
# prefix, compressed reproducibly, put in place. Set by the caller:
# talven_manual_source, talven_manual_work, talven_gzip, and the relative
# talven_docdir, talven_datadir and talven_mandir.
file(READ "${talven_manual_source}" manual)
string(REPLACE "/usr/share/doc/talven/" "${CMAKE_INSTALL_PREFIX}/${talven_docdir}/" manual
               "${manual}")
string(REPLACE "/usr/share/talven/" "${CMAKE_INSTALL_PREFIX}/${talven_datadir}/talven/" manual
               "${manual}")
file(MAKE_DIRECTORY "${talven_manual_work}")
file(WRITE "${talven_manual_work}/talven.1" "${manual}")
execute_process(COMMAND "${talven_gzip}" -9nf "${talven_manual_work}/talven.1"
                RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip of the manual failed")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${talven_mandir}/man1" TYPE FILE
     FILES "${talven_manual_work}/talven.1.gz")
