#pragma once
// The pages of a comic book: its members unpacked into a folder of their own, in the order of
// their names. A member is known by the last component of its stored name (folders inside the
// archive are dropped); the first of equal names wins. Names are compared as UTF-16 code units,
// without case folding or numeric order, so "A.png" < "a10.png" < "a2.png" < "b.png". Members are
// written under numbered file names: a stored name never reaches the file system.

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "main/convert/import/archive_reader.h"

namespace Converter::Import {

struct CBDocument {
  struct Page {
    std::u16string name;  // the ordering key
    std::filesystem::path file;  // the unpacked data
  };
  std::vector<Page> pages;  // ascending by name
  std::filesystem::path folder;
  ArchiveReader::Error error = ArchiveReader::Error::None;

  CBDocument() = default;
  CBDocument(const CBDocument&) = delete;
  CBDocument& operator=(const CBDocument&) = delete;
  CBDocument(CBDocument&&) = default;
  CBDocument& operator=(CBDocument&&) = default;
  // Removes the folder and what was unpacked into it.
  ~CBDocument();
};

// Bounds on one member: its unpacked bytes, and the unpacked-to-stored ratio allowed beyond
// kRatioFloor bytes (an image file hardly compresses; a member far past it is an archive bomb).
inline constexpr std::uint64_t kMaxMemberBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxMemberRatio = 100;
inline constexpr std::uint64_t kRatioFloor = std::uint64_t{16} << 20;

// Bounds on the whole book, whose pages are its images: the members' unpacked bytes together,
// by the archive's own size at the ratio above (never below one member's floor, never above
// kMaxBookBytes), and the number of pages.
inline constexpr std::uint64_t kMaxBookBytes = std::uint64_t{2} << 30;
inline constexpr std::size_t kMaxBookPages = 10000;

// ".cbz" (any case) through the ZIP reader, ".cbr" through the RAR reader; any other extension
// gives no pages and no error. Unpacks into a new folder under `temporaryFolder`. Stops with the
// reader's error at the first member that cannot be read or breaks a bound (TooLarge also past a
// bound of the book, before its bytes are written), and when `cancelled`
// becomes true (no error then).
CBDocument ReadComicBookArchive(const std::filesystem::path& source, const std::filesystem::path& temporaryFolder,
                                const std::atomic<bool>* cancelled = nullptr);

// The bound on the member's unpacked bytes.
std::uint64_t MemberLimit(const ArchiveMember& member);
// The bound on all members' unpacked bytes of an archive of `archiveBytes`.
std::uint64_t BookLimit(std::uint64_t archiveBytes);

}  // namespace Converter::Import
