// Reads the parts of a 32-bit Windows PE image that the tests check (exports, imports, version
// resource) straight from the file bytes, so the DLL can be inspected without the Windows loader,
// on any host.
#ifndef KORVA_TESTS_SUPPORT_PEIMAGE_H_
#define KORVA_TESTS_SUPPORT_PEIMAGE_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korva::test {

struct PeExport {
  std::uint32_t ordinal = 0;
  std::string name;                    // Empty when exported by ordinal only.
  std::uint32_t rva = 0;               // For a forwarder, the RVA of its forwarder string.
  bool in_executable_section = false;  // Always false for a forwarder.
  std::string forwarder;               // "Module.Symbol" of a forwarded export, else empty.
};

struct PeVersionInfo {
  std::array<std::uint16_t, 4> file_version{};  // Major, minor, build, revision.
  std::string string_table;                     // Key of the first StringTable, e.g. "040904E4".
  std::map<std::string, std::string> strings;   // That table's strings, UTF-8.
};

struct PeImage {
  bool is_pe32_i386 = false;  // Machine i386; images that are not PE32 are rejected outright.
  bool is_dll = false;
  std::string export_module_name;  // Empty, like ordinal_base 0, without an export directory.
  std::uint32_t ordinal_base = 0;
  // One entry per exported name, plus one per address-table slot exported by ordinal only, in
  // ordinal order; empty slots are skipped. A slot with several names yields one entry per name.
  std::vector<PeExport> exports;
  // Import directory names, then delay-load import names, each in table order.
  std::vector<std::string> imported_dlls;
  // From the first name and first language of the RT_VERSION resource.
  std::optional<PeVersionInfo> version;
};

// Throws std::runtime_error for anything that is not a well-formed PE32 image, PE32+ included.
PeImage read_pe_image(const std::vector<std::uint8_t>& bytes);
// Also throws std::runtime_error when the file cannot be read.
PeImage read_pe_file(const std::string& path);

}  // namespace korva::test

#endif  // KORVA_TESTS_SUPPORT_PEIMAGE_H_
