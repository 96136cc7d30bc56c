// The export table as data for the tests: every row, built or reserved.
#pragma once

namespace korva::test {

struct ExportRow {
  int ordinal;
  const char* name;
  bool built;
};

inline constexpr ExportRow kExportRows[] = {
#define KORVA_EXPORT(ordinal, name, bytes) {ordinal, #name, true},
#define KORVA_RESERVED(ordinal, name) {ordinal, #name, false},
#include "frame/ExportTable.inc"
#undef KORVA_EXPORT
#undef KORVA_RESERVED
};

}  // namespace korva::test
