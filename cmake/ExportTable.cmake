# Reads the export table (src/frame/ExportTable.inc): the built exports with
# their fixed ordinals and argument bytes. It is the one source for the
# Windows .def file, the Linux export list and the export tests.
function(korva_read_export_table table names_var ordinals_var bytes_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^KORVA_EXPORT\\(")
  set(names "")
  set(ordinals "")
  set(bytes "")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^KORVA_EXPORT\\(([0-9]+), ([A-Za-z_][A-Za-z0-9_]*), ([0-9]+)\\)$")
      message(FATAL_ERROR "Malformed export table row: ${row}")
    endif()
    list(APPEND ordinals ${CMAKE_MATCH_1})
    list(APPEND names ${CMAKE_MATCH_2})
    list(APPEND bytes ${CMAKE_MATCH_3})
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${ordinals_var} ${ordinals} PARENT_SCOPE)
  set(${bytes_var} ${bytes} PARENT_SCOPE)
endfunction()

# KORVA.def: every export at its explicit ordinal, module name KORVA.dll. The
# names carry their stdcall decoration, which the linker's --kill-at strips
# from the export names while the import library keeps it for callers.
function(korva_write_def_file path)
  set(text "LIBRARY KORVA.dll\nEXPORTS\n")
  foreach(name ordinal bytes IN ZIP_LISTS KORVA_EXPORT_NAMES KORVA_EXPORT_ORDINALS
                                          KORVA_EXPORT_BYTES)
    string(APPEND text "  ${name}@${bytes} @${ordinal}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
endfunction()

# A version script that exports the table's names and hides everything else.
function(korva_write_version_script path)
  set(text "{\n  global:\n")
  foreach(name IN LISTS KORVA_EXPORT_NAMES)
    string(APPEND text "    ${name};\n")
  endforeach()
  string(APPEND text "  local: *;\n};\n")
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
endfunction()
