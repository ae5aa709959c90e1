#include "previewers/peekpane/thumbnail_output.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "common/text_conversion.h"
#include "graphics/bitmap.h"
#include "platform/atomic_file.h"

namespace Peekpane {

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
    picture.SaveToFile(Common::Utf8ToWide(temporary.string()), L"png");
  } catch (const std::exception& failure) {
    ::unlink(temporary.c_str());
    return std::string("the picture could not be written: ") + failure.what();
  }
  if (Platform::RenameFile(temporary, output) != Platform::Error::Success) {
    ::unlink(temporary.c_str());
    return "the picture could not be put in place of " + output.string();
  }
  return {};
}

}  // namespace Peekpane
