// The export table: 193 fixed slots, every built export declared in korva.h
// and reachable in the binary under its name (and, on Windows, its ordinal);
// KORVA.dll's tables and version resource read straight from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "korva.h"
#include "support/ExportRows.h"

#ifdef _WIN32
#include <windows.h>

#include "support/PeImage.h"
#else
#include <dlfcn.h>
#endif

namespace korva::test {
namespace {

// One entry per KORVA_EXPORT row, as KORVA_RESERVED expands to nothing below. Exports differ in
// signature, so addresses are cast to one common pointer type, which serves for comparison and is
// not called through.
struct BuiltExport {
  const char* name;
  void (*address)();
};

// Taking each address proves korva.h declares every built export.
[[maybe_unused]] const BuiltExport kBuilt[] = {
#define KORVA_EXPORT(ordinal, name, bytes) {#name, reinterpret_cast<void (*)()>(&name)},
#define KORVA_RESERVED(ordinal, name)
#include "frame/ExportTable.inc"
#undef KORVA_EXPORT
#undef KORVA_RESERVED
};

// A row's position fixes its ordinal: index 0 holds ordinal 1 and index 192 holds 193, so a row
// inserted or dropped midway shifts the rows after it and fails here.
TEST(ExportTableTest, HasEveryOrdinalOnceInOrder) {
  ASSERT_EQ(std::size(kExportRows), 193u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < std::size(kExportRows); ++i) {
    EXPECT_EQ(kExportRows[i].ordinal, static_cast<int>(i + 1)) << kExportRows[i].name;
    // insert reports false in second when the name is already in the set, which catches
    // duplicates.
    EXPECT_TRUE(names.insert(kExportRows[i].name).second) << kExportRows[i].name;
  }
  EXPECT_EQ(kExportRows[0].name, std::string("GenFreq_D_PAS"));
  EXPECT_EQ(kExportRows[192].name, std::string("CallBack"));
}

#ifdef _WIN32

// Finds the DLL already loaded in this process and takes no reference, so nothing has to be freed;
// null if it is not loaded.
HMODULE korva_module() { return GetModuleHandleA("KORVA.dll"); }

TEST(ExportTableTest, LoaderFindsEachExportByNameAndOrdinal) {
  const HMODULE module = korva_module();
  ASSERT_NE(module, nullptr);
  for (const ExportRow& row : kExportRows) {
    const FARPROC by_name = GetProcAddress(module, row.name);
    // GetProcAddress reads a pointer value that fits in 16 bits as an ordinal, not as a string
    // address.
    const FARPROC by_ordinal =
        GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(row.ordinal)));
    if (row.built) {
      EXPECT_NE(by_name, nullptr) << row.name;
      EXPECT_EQ(by_name, by_ordinal) << row.name;
    } else {
      EXPECT_EQ(by_name, nullptr) << row.name << " is exported but not built";
    }
  }
}

std::string lower(std::string s) {
  // The unsigned char parameter keeps negative char values away from tolower, where they would be
  // undefined.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(ExportTableTest, DllFileHasTheTablesAndVersionResource) {
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(korva_module(), path, MAX_PATH), 0u);
  const PeImage image = read_pe_file(path);
  EXPECT_TRUE(image.is_pe32_i386);
  EXPECT_TRUE(image.is_dll);
  EXPECT_EQ(image.export_module_name, "KORVA.dll");

  // Sets of pairs ignore the file's order but tie each name to its ordinal, so two swapped
  // ordinals or an exported reserved slot make them differ.
  std::set<std::pair<std::uint32_t, std::string>> expected, exported;
  for (const ExportRow& row : kExportRows) {
    if (row.built) expected.insert({row.ordinal, row.name});
  }
  for (const PeExport& e : image.exports) {
    exported.insert({e.ordinal, e.name});
    EXPECT_TRUE(e.in_executable_section) << e.name << " is not code";
  }
  EXPECT_EQ(exported, expected);

  // Nothing beyond what every Windows installation has.
  for (const std::string& dll : image.imported_dlls) {
    EXPECT_TRUE(lower(dll) == "kernel32.dll" || lower(dll) == "msvcrt.dll") << dll;
  }

  ASSERT_TRUE(image.version.has_value());
  // The version is stored twice, as four numbers and as text, and both must be changed together.
  EXPECT_EQ(image.version->file_version, (std::array<std::uint16_t, 4>{1, 0, 0, 330}));
  EXPECT_EQ(image.version->strings.at("FileDescription"), "Vector Arithmetic & FFT Support DLL");
  EXPECT_EQ(image.version->strings.at("FileVersion"), "1.0.0.330");
}

#else

TEST(ExportTableTest, EachBuiltExportResolvesByName) {
  // A null path opens the running program itself, and lookups through the handle also cover the
  // libraries loaded with it.
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  for (const BuiltExport& e : kBuilt) {
    EXPECT_EQ(dlsym(self, e.name), reinterpret_cast<void*>(e.address)) << e.name;
  }
  for (const ExportRow& row : kExportRows) {
    if (!row.built) {
      EXPECT_EQ(dlsym(self, row.name), nullptr) << row.name;
    }
  }
  dlclose(self);
}

#endif

}  // namespace
}  // namespace korva::test
