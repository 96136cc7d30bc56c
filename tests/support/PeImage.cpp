#include "PeImage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace korva::test {
namespace {

constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kFileDll = 0x2000;
constexpr std::uint32_t kScnCntCode = 0x00000020;
constexpr std::uint32_t kScnMemExecute = 0x20000000;
constexpr std::uint32_t kDirExport = 0;
constexpr std::uint32_t kDirImport = 1;
constexpr std::uint32_t kDirResource = 2;
constexpr std::uint32_t kDirDelayImport = 13;
constexpr std::uint32_t kRtVersion = 16;
constexpr std::uint32_t kResourceSubdirectory = 0x80000000;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedFileInfoSize = 52;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("PE image: " + what); }

// A little-endian view of part of the file; every access is checked against the view's end, and
// offsets are checked before any arithmetic that could overflow.
class Bytes {
 public:
  Bytes() = default;
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t size() const { return size_; }

  std::uint16_t U16(std::size_t offset) const {
    Require(offset, 2);
    return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }
  std::uint32_t U32(std::size_t offset) const {
    Require(offset, 4);
    return static_cast<std::uint32_t>(data_[offset]) |
           static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data_[offset + 3]) << 24;
  }
  Bytes Sub(std::size_t offset, std::size_t count) const {
    Require(offset, count);
    return Bytes(data_ + offset, count);
  }
  Bytes From(std::size_t offset) const {
    Require(offset, 0);
    return Bytes(data_ + offset, size_ - offset);
  }
  // `count` elements of `element_size` bytes; checked by division so the product cannot wrap.
  Bytes Array(std::uint32_t count, std::size_t element_size) const {
    if (count > size_ / element_size) Fail("table runs past its section");
    return Bytes(data_, count * element_size);
  }
  bool IsZero() const {
    for (std::size_t i = 0; i < size_; ++i) {
      if (data_[i] != 0) return false;
    }
    return true;
  }
  // The NUL-terminated string at the start of the view.
  std::string CString() const {
    for (std::size_t i = 0; i < size_; ++i) {
      if (data_[i] == 0) return std::string(data_, data_ + i);
    }
    Fail("unterminated string");
  }

 private:
  void Require(std::size_t offset, std::size_t count) const {
    if (offset > size_ || count > size_ - offset) Fail("truncated or out-of-range data");
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

struct Section {
  std::uint32_t rva;
  std::uint32_t virtual_size;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;
  std::uint32_t characteristics;
};

struct Directory {
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
};

// The headers and section table, and the mapping from RVAs to file data.
class Image {
 public:
  explicit Image(const std::vector<std::uint8_t>& bytes) : file_(bytes.data(), bytes.size()) {
    if (file_.U16(0) != 0x5A4D) Fail("no MZ signature");
    const Bytes nt = file_.From(file_.U32(0x3C));
    if (nt.U32(0) != 0x00004550) Fail("no PE signature");
    machine_ = nt.U16(4);
    const std::uint16_t section_count = nt.U16(6);
    const std::uint16_t optional_size = nt.U16(20);
    characteristics_ = nt.U16(22);
    optional_ = nt.Sub(24, optional_size);
    if (optional_.U16(0) != kMagicPe32) Fail("not a PE32 image");
    image_base_ = optional_.U32(28);
    directory_count_ = optional_.U32(92);
    const Bytes table = nt.From(24 + optional_size).Array(section_count, 40);
    for (std::size_t offset = 0; offset < table.size(); offset += 40) {
      sections_.push_back({table.U32(offset + 12), table.U32(offset + 8), table.U32(offset + 16),
                           table.U32(offset + 20), table.U32(offset + 36)});
    }
  }

  bool IsPe32I386() const { return machine_ == kMachineI386; }
  bool IsDll() const { return (characteristics_ & kFileDll) != 0; }
  std::uint32_t ImageBase() const { return image_base_; }

  Directory GetDirectory(std::uint32_t index) const {
    if (index >= directory_count_) return {};
    return {optional_.U32(96 + 8 * index), optional_.U32(100 + 8 * index)};
  }

  // File data from `rva` to the end of what the file holds for the section that contains it. The
  // headers and the zero-filled tail of a section beyond its raw data are not readable: nothing
  // read here lives there, and refusing them makes a zero or stray RVA an error, not junk.
  Bytes At(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      const std::uint32_t mapped =
          s.virtual_size == 0 ? s.raw_size : std::min(s.virtual_size, s.raw_size);
      if (rva >= s.rva && rva - s.rva < mapped) {
        return file_.From(s.raw_offset).Sub(rva - s.rva, mapped - (rva - s.rva));
      }
    }
    Fail("RVA not backed by file data");
  }

  bool IsExecutable(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      const std::uint32_t extent = s.virtual_size == 0 ? s.raw_size : s.virtual_size;
      if (rva >= s.rva && rva - s.rva < extent) {
        return (s.characteristics & (kScnCntCode | kScnMemExecute)) != 0;
      }
    }
    return false;
  }

 private:
  Bytes file_;
  Bytes optional_;
  std::uint16_t machine_ = 0;
  std::uint16_t characteristics_ = 0;
  std::uint32_t image_base_ = 0;
  std::uint32_t directory_count_ = 0;
  std::vector<Section> sections_;
};

void ReadExports(const Image& image, Directory dir, PeImage& out) {
  const Bytes header = image.At(dir.rva).Sub(0, 40);
  out.export_module_name = image.At(header.U32(12)).CString();
  out.ordinal_base = header.U32(16);
  const std::uint32_t function_count = header.U32(20);
  const std::uint32_t name_count = header.U32(24);
  // An empty table may have a zero RVA, so only map tables that have entries.
  auto table = [&](std::uint32_t rva, std::uint32_t count, std::size_t element_size) {
    return count == 0 ? Bytes() : image.At(rva).Array(count, element_size);
  };
  const Bytes functions = table(header.U32(28), function_count, 4);
  const Bytes names = table(header.U32(32), name_count, 4);
  const Bytes name_ordinals = table(header.U32(36), name_count, 2);

  std::vector<std::vector<std::string>> slot_names(function_count);
  for (std::uint32_t i = 0; i < name_count; ++i) {
    const std::uint16_t slot = name_ordinals.U16(2 * i);
    if (slot >= function_count) Fail("export name refers past the address table");
    slot_names[slot].push_back(image.At(names.U32(4 * i)).CString());
  }

  for (std::uint32_t slot = 0; slot < function_count; ++slot) {
    PeExport entry;
    entry.rva = functions.U32(4 * slot);
    if (entry.rva == 0) {
      if (!slot_names[slot].empty()) Fail("named export with an empty address slot");
      continue;
    }
    if (slot > UINT32_MAX - out.ordinal_base) Fail("export ordinal overflows");
    entry.ordinal = out.ordinal_base + slot;
    // An address inside the export directory is a forwarder string, not code or data here.
    if (entry.rva - dir.rva < dir.size) {
      entry.forwarder = image.At(entry.rva).CString();
    } else {
      entry.in_executable_section = image.IsExecutable(entry.rva);
    }
    if (slot_names[slot].empty()) {
      out.exports.push_back(entry);
    }
    for (std::string& name : slot_names[slot]) {
      entry.name = std::move(name);
      out.exports.push_back(entry);
    }
  }
}

// Both import directories are arrays of fixed-size descriptors ended by an all-zero one;
// `name_rva` extracts the module name's RVA from a descriptor.
template <typename NameRva>
void ReadImportedDlls(const Image& image, Directory dir, std::size_t descriptor_size,
                      NameRva name_rva, std::vector<std::string>& out) {
  for (Bytes rest = image.At(dir.rva);; rest = rest.From(descriptor_size)) {
    const Bytes descriptor = rest.Sub(0, descriptor_size);
    if (descriptor.IsZero()) return;
    out.push_back(image.At(name_rva(descriptor)).CString());
  }
}

// The RT_VERSION data: the first entry of the type 16 directory, then its first language.
std::optional<Bytes> FindVersionResource(const Image& image, Directory dir) {
  const Bytes resources = image.At(dir.rva);
  auto entries = [&](std::uint32_t offset) {
    const Bytes directory = resources.From(offset);
    return directory.From(16).Array(directory.U16(12) + directory.U16(14), 8);
  };
  auto subdirectory = [&](std::uint32_t target) {
    if ((target & kResourceSubdirectory) == 0) Fail("resource data where a directory belongs");
    const Bytes found = entries(target & ~kResourceSubdirectory);
    if (found.size() == 0) Fail("empty version resource directory");
    return found;
  };

  const Bytes types = entries(0);
  for (std::size_t offset = 0; offset < types.size(); offset += 8) {
    if (types.U32(offset) != kRtVersion) continue;
    const Bytes languages = subdirectory(subdirectory(types.U32(offset + 4)).U32(4));
    const std::uint32_t leaf = languages.U32(4);
    if ((leaf & kResourceSubdirectory) != 0) Fail("resource directory where data belongs");
    const Bytes data_entry = resources.From(leaf).Sub(0, 16);
    return image.At(data_entry.U32(0)).Sub(0, data_entry.U32(4));
  }
  return std::nullopt;
}

void AppendUtf8(std::uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code_point >> 18);
    out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

constexpr std::size_t kNoTerminator = static_cast<std::size_t>(-1);

// Decodes UTF-16LE from the start of `bytes` up to a NUL or the end of the view. `end` receives the
// offset just past the NUL, or kNoTerminator.
std::string DecodeUtf16(const Bytes& bytes, std::size_t& end) {
  std::string out;
  end = kNoTerminator;
  std::size_t offset = 0;
  while (offset + 2 <= bytes.size()) {
    const std::uint32_t unit = bytes.U16(offset);
    offset += 2;
    if (unit == 0) {
      end = offset;
      break;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("unpaired UTF-16 surrogate");
    if (unit < 0xD800 || unit > 0xDBFF) {
      AppendUtf8(unit, out);
      continue;
    }
    const std::uint32_t low = offset + 2 <= bytes.size() ? bytes.U16(offset) : 0;
    if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired UTF-16 surrogate");
    offset += 2;
    AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
  }
  return out;
}

constexpr std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// One node of the version tree: wLength, wValueLength, wType, a NUL-terminated UTF-16 key, then the
// value and the children, each starting on a 32-bit boundary. Nodes start on such a boundary too,
// so aligning offsets within a node is the same as aligning them within the resource.
struct VersionNode {
  std::size_t length;
  std::string key;
  Bytes value;
  Bytes children;
};

VersionNode ParseVersionNode(const Bytes& bytes, std::size_t offset) {
  VersionNode node;
  node.length = bytes.U16(offset);
  if (node.length < 6) Fail("version node too short");
  const Bytes whole = bytes.Sub(offset, node.length);
  const std::uint16_t value_length = whole.U16(2);
  const bool is_text = whole.U16(4) == 1;
  std::size_t key_end;
  node.key = DecodeUtf16(whole.From(6), key_end);
  if (key_end == kNoTerminator) Fail("unterminated version key");
  const Bytes rest = whole.From(std::min(Align4(6 + key_end), whole.size()));
  // Text lengths count UTF-16 units, though some compilers write bytes; clamp either to the node.
  const std::size_t value_size =
      is_text ? std::min<std::size_t>(2 * value_length, rest.size()) : value_length;
  node.value = rest.Sub(0, value_size);
  node.children = rest.From(std::min(Align4(value_size), rest.size()));
  return node;
}

template <typename Visit>
void ForEachChild(const VersionNode& parent, Visit visit) {
  for (std::size_t offset = 0; offset < parent.children.size();) {
    const VersionNode child = ParseVersionNode(parent.children, offset);
    visit(child);
    offset = Align4(offset + child.length);
  }
}

PeVersionInfo ParseVersionInfo(const Bytes& resource) {
  const VersionNode root = ParseVersionNode(resource, 0);
  if (root.key != "VS_VERSION_INFO") Fail("version resource has no VS_VERSION_INFO root");
  if (root.value.size() < kFixedFileInfoSize || root.value.U32(0) != kFixedFileInfoSignature) {
    Fail("version resource has no VS_FIXEDFILEINFO");
  }
  PeVersionInfo info;
  const std::uint32_t version_ms = root.value.U32(8);
  const std::uint32_t version_ls = root.value.U32(12);
  info.file_version = {
      static_cast<std::uint16_t>(version_ms >> 16), static_cast<std::uint16_t>(version_ms),
      static_cast<std::uint16_t>(version_ls >> 16), static_cast<std::uint16_t>(version_ls)};

  bool found_table = false;
  ForEachChild(root, [&](const VersionNode& file_info) {
    if (found_table || file_info.key != "StringFileInfo") return;
    ForEachChild(file_info, [&](const VersionNode& table) {
      if (found_table) return;
      found_table = true;
      info.string_table = table.key;
      ForEachChild(table, [&](const VersionNode& string) {
        std::size_t unused_end;
        info.strings.emplace(string.key, DecodeUtf16(string.value, unused_end));
      });
    });
  });
  return info;
}

}  // namespace

PeImage read_pe_image(const std::vector<std::uint8_t>& bytes) {
  const Image image(bytes);
  PeImage out;
  out.is_pe32_i386 = image.IsPe32I386();
  out.is_dll = image.IsDll();

  if (const Directory dir = image.GetDirectory(kDirExport); dir.rva != 0) {
    ReadExports(image, dir, out);
  }
  if (const Directory dir = image.GetDirectory(kDirImport); dir.rva != 0) {
    ReadImportedDlls(
        image, dir, 20, [](const Bytes& d) { return d.U32(12); }, out.imported_dlls);
  }
  if (const Directory dir = image.GetDirectory(kDirDelayImport); dir.rva != 0) {
    // Old-style descriptors (attribute bit 0 clear) hold virtual addresses rather than RVAs.
    const std::uint32_t image_base = image.ImageBase();
    ReadImportedDlls(
        image, dir, 32,
        [image_base](const Bytes& d) {
          const std::uint32_t name = d.U32(4);
          if ((d.U32(0) & 1) != 0) return name;
          if (name < image_base) Fail("delay-load module name below the image base");
          return name - image_base;
        },
        out.imported_dlls);
  }
  if (const Directory dir = image.GetDirectory(kDirResource); dir.rva != 0) {
    if (const std::optional<Bytes> resource = FindVersionResource(image, dir)) {
      out.version = ParseVersionInfo(*resource);
    }
  }
  return out;
}

PeImage read_pe_file(const std::string& path) {
  // Asking the file system for the size also rejects directories and devices, which a stream
  // would open and then fail on in ways that escape its error state.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::vector<std::uint8_t> bytes;
  if (!error && size <= bytes.max_size()) bytes.resize(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (error || bytes.size() != size || !in ||
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw std::runtime_error("cannot read " + path);
  }
  return read_pe_image(bytes);
}

}  // namespace korva::test
