/*
 * Couples one descriptor with a path, a file pointer and a generation number, and builds copying,
 * deleting and folder search around it. Opening by path runs through OpenWith, which closes what
 * was held, resets the pointer and stamps a new generation. Transfers at the pointer hold the
 * recursive lock across both the descriptor call and the pointer update. CopyRange and CopyFrom
 * hold it over their whole loop and take it again inside Seek and WriteExact. CopyTo fills a
 * temporary file first and replaces the target only at the commit.
 */
#include "core/objects/base/file_handle.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/error_code.h"
#include "platform/file_descriptor.h"

namespace Core {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kRangeChunk = 4096;
constexpr std::size_t kCopyChunk = 64 * 1024;

// Windows-style mask: '*' any run, '?' one character, letters compared without case.
bool MatchesMask(const std::string& name, const std::string& mask) {
  // Greedy match that backs up to the latest '*' on a mismatch. With name "a.b.pdf" and mask
  // "*.pdf", the first '.' matches but 'b' fails against 'p', so the star takes one more character
  // and the scan resumes until ".pdf" fits at the end.
  std::size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
  const auto same = [](char a, char b) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      // Only the latest star needs retrying: whatever an earlier one could absorb, this one can
      // too.
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up here, so mask characters left after trailing stars mean no match.
  return m == mask.size();
}
}  // namespace

FileHandle::~FileHandle() { CloseDescriptor(); }

bool FileHandle::OpenWith(const fs::path& path, Platform::FileDescriptor::OpenKind kind, bool ownerOnly) {
  // Stored even when the open fails, so Reopen can try the same path again.
  path_ = path;
  CloseDescriptor();
  open_ = file_.Open(path, kind, ownerOnly, openError_);
  position_ = 0;
  Changed();
  return open_;
}

bool FileHandle::Create(const fs::path& path) {
  return OpenWith(path, Platform::FileDescriptor::OpenKind::CreateEmpty, false);
}

bool FileHandle::CreateExclusive(const fs::path& path, bool ownerOnly) {
  return OpenWith(path, Platform::FileDescriptor::OpenKind::CreateNew, ownerOnly);
}

bool FileHandle::OpenDescriptor(int descriptor, const fs::path& path) {
  CloseDescriptor();
  path_ = path;
  position_ = 0;
  open_ = file_.Duplicate(descriptor);
  Changed();
  return open_;
}

bool FileHandle::OpenRegular(const fs::path& path) {
  return OpenWith(path, Platform::FileDescriptor::OpenKind::ReadRegular, false);
}

bool FileHandle::Open(const fs::path& path, bool readOnly) {
  return OpenWith(
      path, readOnly ? Platform::FileDescriptor::OpenKind::ReadOnly : Platform::FileDescriptor::OpenKind::ReadWrite,
      false);
}

bool FileHandle::Reopen(bool readOnly) {
  if (path_.empty()) return false;
  // OpenWith assigns to path_, so it gets a copy instead of a reference to the member it
  // overwrites.
  const fs::path path = path_;
  return Open(path, readOnly);
}

void FileHandle::CloseDescriptor() {
  file_.Close();
  Changed();
}

void FileHandle::Changed() {
  // One counter serves all handles, so two handles never share a stamp. If two handles hold 7 and
  // 8, a Swap gives them 9 and 10, and a reader's remembered number cannot come back with other
  // content behind it.
  static std::atomic<std::uint64_t> last{0};
  generation_.store(last.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
}

void FileHandle::Close() { CloseDescriptor(); }

std::uint64_t FileHandle::GetSize() const { return file_.Size(); }

std::int64_t FileHandle::Seek(std::int64_t offset) {
  std::lock_guard guard(lock_);
  if (!file_.IsOpen() || offset < 0) {
    // A closed handle is reported ahead of a bad offset; in both cases the file pointer stays
    // where it was.
    Platform::SetLastError(!file_.IsOpen() ? Platform::Error::InvalidHandle : Platform::Error::InvalidParameter);
    return kInvalidPosition;
  }
  position_ = offset;
  return position_;
}

bool FileHandle::Read(void* buffer, std::size_t length, std::size_t& count) {
  std::lock_guard guard(lock_);
  count = 0;
  if (!buffer || length == 0 || !file_.IsOpen()) return false;
  // A read error returns before the pointer moves, so the same range can be read again.
  if (!file_.ReadAt(buffer, length, static_cast<std::uint64_t>(position_), count)) return false;
  position_ += static_cast<std::int64_t>(count);
  return true;
}

bool FileHandle::ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) const {
  count = 0;
  if (!buffer || length == 0 || !file_.IsOpen()) return false;
  return file_.ReadAt(buffer, length, offset, count);
}

bool FileHandle::ReadExact(void* buffer, std::size_t length) {
  std::size_t count = 0;
  // A short read gives false, but the pointer has already passed the bytes that did arrive.
  return Read(buffer, length, count) && count == length;
}

bool FileHandle::Write(const void* buffer, std::size_t length, std::size_t& count) {
  std::lock_guard guard(lock_);
  count = 0;
  if (!buffer || !file_.IsOpen()) return false;
  const bool ok = file_.WriteAt(buffer, length, static_cast<std::uint64_t>(position_), count);
  // Advances by the stored count even on failure: if 40 of 100 bytes went out at offset 500, the
  // pointer is at 540.
  position_ += static_cast<std::int64_t>(count);
  // Stamped on failure too, since part of the bytes may have reached the file.
  Changed();
  return ok;
}

bool FileHandle::WriteExact(const void* buffer, std::size_t length) {
  std::size_t count = 0;
  return Write(buffer, length, count) && count == length;
}

bool FileHandle::Flush() {
  std::lock_guard guard(lock_);
  return file_.IsOpen() && file_.Sync();
}

bool FileHandle::Truncate(std::uint64_t size) {
  // The file pointer is not adjusted, so a caller that goes on writing must seek first, as
  // CopyFrom does.
  const bool done = file_.IsOpen() && file_.Truncate(size);
  Changed();
  return done;
}

bool FileHandle::CopyRange(std::uint64_t destination, const FileHandle& source, std::uint64_t start,
                           std::uint64_t end) {
  std::lock_guard guard(lock_);
  if (start > end) return false;
  // A destination beyond the signed 64-bit range turns negative in the cast and Seek refuses it.
  // With start equal to end, this move is the only effect and the result is true.
  if (Seek(static_cast<std::int64_t>(destination)) == kInvalidPosition) return false;
  unsigned char chunk[kRangeChunk];
  for (std::uint64_t position = start; position != end;) {
    // For the range 1000 to 6000 the first request is 4096 bytes and the next, from 5096, is 904.
    // A shorter read only moves the next start, because position grows by what was got.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kRangeChunk, end - position));
    std::size_t got = 0;
    // A source that ends early would never reach `end`.
    if (!source.ReadAt(chunk, wanted, position, got) || got == 0) return false;
    if (!WriteExact(chunk, got)) return false;
    position += got;
  }
  return true;
}

bool FileHandle::CopyFrom(const FileHandle& source) {
  std::lock_guard guard(lock_);
  if (!file_.IsOpen() || !source.IsOpen()) return false;
  // The size is taken once: bytes added to the source later are not copied, and a source that
  // shrinks meanwhile makes the copy fail.
  const std::uint64_t size = source.GetSize();
  if (!Truncate(size) || Seek(0) == kInvalidPosition) return false;
  auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kCopyChunk);
  std::uint64_t copied = 0;
  while (copied < size) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, size - copied));
    std::size_t got = 0;
    // Zero bytes before `size` is reached must end the loop, or it would never finish.
    if (!source.ReadAt(chunk.get(), wanted, copied, got) || got == 0) return false;
    if (!WriteExact(chunk.get(), got)) return false;
    copied += got;
  }
  return true;
}

bool FileHandle::CopyTo(const fs::path& path) const {
  // Identity, not spelling: another path or a link to the stored file is the stored file.
  if (fs::equivalent(path_, path)) return true;

  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  // A status that could not be read counts as missing here, which leaves the failure to the create
  // step below.
  const bool targetExists = fs::exists(target);
  if (targetExists && (target.permissions() & fs::perms::owner_write) == fs::perms::none) {
    // A read-only target stays read-only: the user has to change that, not us.
    Platform::SetLastError(Platform::Error::AccessDenied);
    return false;
  }

  // Opened afresh from the stored path, so the copy neither depends on this handle being open nor
  // moves its file pointer.
  FileHandle source;
  if (!source.Open(path_, true)) return false;

  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return false;
  FileHandle out;
  if (!out.OpenDescriptor(file.Descriptor(), file.TemporaryPath()) || !out.CopyFrom(source)) return false;
  // Gives up only the duplicate; the atomic file still has its own descriptor for the commit.
  out.Close();
  return file.Commit() == Platform::Error::Success;
}

void FileHandle::Swap(FileHandle& other) {
  if (&other == this) return;
  // Takes both locks with deadlock avoidance, so two threads may swap the same pair in opposite
  // order.
  std::scoped_lock guard(lock_, other.lock_);
  std::swap(open_, other.open_);
  file_.Swap(other.file_);
  std::swap(position_, other.position_);
  std::swap(path_, other.path_);
  // Both get new stamps instead of exchanging them, because each handle now reads different
  // content.
  Changed();
  other.Changed();
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  // Follows links: a link to a folder is no file, and a dangling link does not exist.
  const fs::file_status status = fs::status(path, ec);
  return fs::exists(status) && !fs::is_directory(status);
}

bool DeleteFile(const fs::path& path) {
  std::error_code ec;
  // A folder is not a file: remove would take an empty one.
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    Platform::SetLastError(Platform::Error::AccessDenied);
    return false;
  }
  // remove gives false without an error code when nothing was there, which is why an empty `ec` is
  // reported as FileNotFound. A link is removed itself, not its target.
  if (fs::remove(path, ec)) return true;
  Platform::SetLastError(ec ? Platform::FromErrno(ec.value()) : Platform::Error::FileNotFound);
  return false;
}

bool FindFiles(std::vector<fs::path>& files, const fs::path& folder, const std::string& mask) {
  if (folder.empty()) return false;
  // Taken literally, "*.*" would miss names without a dot.
  const std::string pattern = mask.empty() || mask == "*.*" ? "*" : mask;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // An error during the walk ends it, yet the files found so far stay listed and the result is
    // true.
    if (ec) break;
    std::error_code typeError;
    // Follows links, so a link to a folder is not listed; the iterator does not descend into it
    // either.
    if (it->is_directory(typeError)) continue;
    if (MatchesMask(it->path().filename().string(), pattern)) files.push_back(it->path());
  }
  return true;
}

}  // namespace Core
