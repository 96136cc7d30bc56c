# Reads the export table (src/frame/ExportTable.inc): the built exports with
# their fixed ordinals. It is the one source for the Windows .def file, the
# Linux export list and the export tests.
function(korva_read_export_table table names_var ordinals_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^KORVA_EXPORT\\(")
  set(names "")
  set(ordinals "")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^KORVA_EXPORT\\(([0-9]+), ([A-Za-z_][A-Za-z0-9_]*)\\)$")
      message(FATAL_ERROR "Malformed export table row: ${row}")
    endif()
    list(APPEND ordinals ${CMAKE_MATCH_1})
    list(APPEND names ${CMAKE_MATCH_2})
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${ordinals_var} ${ordinals} PARENT_SCOPE)
endfunction()

# KORVA.def: undecorated names at explicit ordinals, module name KORVA.dll.
function(korva_write_def_file path)
  set(text "LIBRARY KORVA.dll\nEXPORTS\n")
  foreach(name ordinal IN ZIP_LISTS KORVA_EXPORT_NAMES KORVA_EXPORT_ORDINALS)
    string(APPEND text "  ${name} @${ordinal}\n")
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
