#include "previewers/peekpane/thumbnail_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "common/text_conversion.h"
#include "graphics/bitmap.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Peekpane {

namespace {

// The complete picture copied into the file at `output`, never through a link; emptied again when
// the copy fails.
std::string CopyInto(const std::filesystem::path& picture, const std::filesystem::path& output) {
  const int from = ::open(picture.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return "the picture could not be read back";
  const int to = ::open(output.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (to < 0) {
    ::close(from);
    return "the picture could not be written to " + output.string();
  }
  bool copied = true;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      copied = false;
      break;
    }
    for (ssize_t done = 0; done < got && copied;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0)
        copied = false;
      else
        done += put;
    }
    if (!copied) break;
  }
  copied = copied && ::fsync(to) == 0;
  if (!copied && ::ftruncate(to, 0) != 0) {
    // Nothing more can be done: the caller reports the failure.
  }
  ::close(to);
  ::close(from);
  return copied ? std::string() : "the picture could not be written to " + output.string();
}

}  // namespace

std::string WriteThumbnail(const Graphics::Bitmap& picture, const std::filesystem::path& output) {
  if (output.empty() || !output.has_filename()) return "no output file is named";
  const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
  const std::string pattern = (folder / ".kelo-thumbnail-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp makes the file new (never through a link), private to the user.
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return std::string("cannot write in the output folder: ") + std::strerror(errno);
  ::close(descriptor);
  const std::filesystem::path temporary(name.data());
  try {
    picture.SaveToFile(Platform::FromPath(temporary), L"png");
  } catch (const std::exception& failure) {
    ::unlink(temporary.c_str());
    return std::string("the picture could not be written: ") + failure.what();
  }
  struct stat existing {};
  if (::lstat(output.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    const std::string failure = CopyInto(temporary, output);
    ::unlink(temporary.c_str());
    return failure;
  }
  if (Platform::RenameFile(temporary, output) != Platform::Error::Success) {
    ::unlink(temporary.c_str());
    return "the picture could not be put in place of " + output.string();
  }
  return {};
}

}  // namespace Peekpane
