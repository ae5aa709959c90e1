#include "platform/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace Platform {

namespace {

std::chrono::system_clock::time_point ToTimePoint(const struct statx_timestamp& stamp) {
  const auto since = std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec);
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

}  // namespace

ErrorCode ReadFileTimes(const std::filesystem::path& path, FileTimes& times) {
  struct statx facts {};
  constexpr unsigned kWanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME | STATX_INO;
  if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, kWanted, &facts) != 0) return FromErrno(errno);
  if (!S_ISREG(facts.stx_mode)) return Error::AccessDenied;
  times = FileTimes{};
  times.size = facts.stx_size;
  times.modified = ToTimePoint(facts.stx_mtime);
  times.hasCreationTime = (facts.stx_mask & STATX_BTIME) != 0;
  times.created = times.hasCreationTime ? ToTimePoint(facts.stx_btime) : times.modified;
  times.device = (static_cast<std::uint64_t>(facts.stx_dev_major) << 32) | facts.stx_dev_minor;
  times.inode = facts.stx_ino;
  return Error::Success;
}

}  // namespace Platform
