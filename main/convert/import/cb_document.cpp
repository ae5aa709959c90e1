/*
 * Unpacks a .cbz or .cbr archive into a folder of its own and returns its pages sorted by name.
 * ReadComicBookArchive wraps ReadUnsorted, which picks the reader by extension, walks the members
 * in stored order and writes those that pass the name and size checks. Sorting comes last, so an
 * early stop still gives ordered pages. Each member is held to its own limit and to what is left
 * of the book's. The returned document owns the folder, so the page files last no longer than it
 * does.
 */
#include "main/convert/import/cb_document.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <set>
#include <system_error>

#include "common/files/file_extension.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Converter::Import {

namespace fs = std::filesystem;

namespace {

// The last component of a stored name; either slash separates folders.
std::wstring LastComponent(const std::wstring& name) {
  // "pages/01.png" gives "01.png"; a name that ends in a slash gives an empty text, which
  // ReadUnsorted skips.
  const auto slash = name.find_last_of(L"/\\");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

// Code points above U+FFFF as surrogate pairs, so that names order as UTF-16 texts do.
std::u16string Utf16Key(const std::wstring& text) {
  std::u16string key;
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0xFFFF && code <= 0x10FFFF) {
      // U+1F600 leaves 0xF600 after the subtraction: the upper bits give 0xD83D, the lower ten
      // 0xDE00.
      key += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      key += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      key += static_cast<char16_t>(code > 0xFFFF ? 0xFFFD : code);
    }
  }
  return key;
}

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

}  // namespace

CBDocument::~CBDocument() {
  // The folder is still empty when the extension was not recognised; there is nothing to remove
  // then.
  if (folder.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::uint64_t MemberLimit(const ArchiveMember& member) {
  // Zero means the stored size is not known, as for every RAR member, so no ratio can be applied
  // and the fixed cap alone holds.
  if (member.packedSize == 0) return kMaxMemberBytes;
  // Comparing with the quotient first keeps the product from overflowing. 100 KiB stored gives
  // about 10 MB, raised to the 16 MiB floor; 1 MiB gives 100 MiB; 3 MiB is cut to 256 MiB.
  const std::uint64_t byRatio =
      member.packedSize > kMaxMemberBytes / kMaxMemberRatio ? kMaxMemberBytes : member.packedSize * kMaxMemberRatio;
  return std::min(kMaxMemberBytes, std::max(kRatioFloor, byRatio));
}

std::uint64_t BookLimit(std::uint64_t archiveBytes) {
  const std::uint64_t byRatio =
      archiveBytes > kMaxBookBytes / kMaxMemberRatio ? kMaxBookBytes : archiveBytes * kMaxMemberRatio;
  return std::min(kMaxBookBytes, std::max(kRatioFloor, byRatio));
}

namespace {

CBDocument ReadUnsorted(const fs::path& source, const fs::path& temporaryFolder, const std::atomic<bool>* cancelled) {
  CBDocument document;
  const std::wstring extension = Common::LowerExtension(source);
  std::unique_ptr<ArchiveReader> reader;
  if (extension == L".cbz") reader = OpenZipArchive(source);
  if (extension == L".cbr") reader = OpenRarArchive(source);
  if (!reader) return document;

  std::error_code error;
  // Set before the folder is created, so that the destructor also clears up after a creation that
  // failed halfway.
  document.folder = temporaryFolder / Platform::ToPath(Common::NewUniqueName());
  fs::create_directories(document.folder, error);
  if (error) {
    document.error = ArchiveReader::Error::CannotOpen;
    return document;
  }
  const std::uintmax_t archiveBytes = fs::file_size(source, error);
  // An archive whose size cannot be read counts as 0 bytes and gets the 16 MiB floor.
  const std::uint64_t bookLimit = BookLimit(error ? 0 : archiveBytes);
  std::uint64_t unpacked = 0;
  std::set<std::u16string> seen;
  ArchiveMember member;
  std::vector<std::uint8_t> data;
  while (reader->Next(member)) {
    if (cancelled != nullptr && cancelled->load()) return document;
    if (member.directory) continue;
    const std::wstring last = LastComponent(member.name);
    if (last.empty() || last == L"." || last == L"..") continue;
    std::u16string key = Utf16Key(last);
    // Repeated names are dropped before the size checks, so they use up none of the book's limit.
    if (seen.count(key) != 0) continue;
    // Each Read is held to the remainder, so unpacked cannot pass bookLimit and the subtraction
    // cannot wrap below zero.
    const std::uint64_t limit = std::min(MemberLimit(member), bookLimit - unpacked);
    // Refuses by the declared size without unpacking anything; a size that is declared too low is
    // caught by the limit given to Read.
    if (member.size > limit || seen.size() >= kMaxBookPages) {
      document.error = ArchiveReader::Error::TooLarge;
      return document;
    }
    // The member is read whole before it is written, so the folder never holds more than the
    // book's bound.
    if (!reader->Read(limit, data)) {
      document.error = reader->GetError();
      return document;
    }
    unpacked += data.size();
    char numbered[32];
    // The count before the insertion is the number, so the first member becomes member-000000.
    std::snprintf(numbered, sizeof(numbered), "member-%06zu", seen.size());
    const fs::path file = document.folder / numbered;
    // Inserted as a copy, because the key is moved into the page below.
    seen.insert(key);
    // A member that cannot be written becomes a blank page, like one that is no image.
    if (!WriteFile(file, data)) fs::remove(file, error);
    document.pages.push_back({std::move(key), file});
  }
  // Next also answers false on damage; the pages read until then stay in the document beside the
  // error.
  document.error = reader->GetError();
  return document;
}

}  // namespace

CBDocument ReadComicBookArchive(const fs::path& source, const fs::path& temporaryFolder,
                                const std::atomic<bool>* cancelled) {
  CBDocument document = ReadUnsorted(source, temporaryFolder, cancelled);
  // The pages read before a stop are in order too.
  std::sort(document.pages.begin(), document.pages.end(),
            [](const CBDocument::Page& a, const CBDocument::Page& b) { return a.name < b.name; });
  return document;
}

}  // namespace Converter::Import
