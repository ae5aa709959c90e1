#include "panekit/views/filesystem_shell_icon.h"

#include <filesystem>
#include <system_error>

#include "common/text_conversion.h"
#include "panekit/views/directory_listing.h"
#include "platform/ui/file_icon.h"

namespace Panekit {

namespace {

// Made when the library loads, so that pages find it by name from then on; like every
// registered behaviour it lives until the process ends.
[[maybe_unused]] const FilesystemShellIcon* const kFilesystemShellIconBehavior = new FilesystemShellIcon();

}  // namespace

FilesystemShellIcon::FilesystemShellIcon() : custom_behavior(Engine::kGroupDraw, "panekit-filesystem-shell-icon") {}

bool FilesystemShellIcon::handle_draw(const Element& he, Platform::Ui::BoxPainter& painter,
                                      const Engine::ElementRect& box) {
  const auto document = he.Document();
  if (document == nullptr) return false;
  const auto filename = document->Attribute(he.Id(), "filename");
  if (!filename) return false;
  const std::filesystem::path path(WidePathToNative(Common::Utf8ToWide(*filename)));
  // A path the file system cannot judge is shown as a file.
  std::error_code error;
  const bool folder = std::filesystem::is_directory(path, error) && !error;
  // The type follows from the name alone: each name is looked up once.
  const std::string key = (folder ? "folder:" : "file:") + path.filename().string();
  auto type = typeOfName_.find(key);
  if (type == typeOfName_.end()) {
    const Platform::Ui::FileIcon icon = Platform::Ui::SmallFileIcon(path, folder);
    if (!pictures_.contains(icon.name)) {
      Picture picture;
      if (!icon.png.empty()) picture.image = painter.CreateImage(icon.png, picture.width, picture.height);
      pictures_.emplace(icon.name, picture);
    }
    type = typeOfName_.emplace(key, icon.name).first;
  }
  const Picture& picture = pictures_.at(type->second);
  if (picture.image == 0) return false;
  painter.DrawImage(picture.image, {box.x + (box.width - picture.width) / 2, box.y + (box.height - picture.height) / 2,
                                    picture.width, picture.height});
  return false;
}

}  // namespace Panekit
