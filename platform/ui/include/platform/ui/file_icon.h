#pragma once
// The small icon the desktop shows beside a file or folder: the icon theme's picture for the
// entry's type (a file's type as its name tells it, so the file itself is not read), or the
// toolkit's plain file or folder icon where the theme has none. Needs the GUI application.

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Ui {

struct FileIcon {
  // What the picture stands for (a type name such as "inode/directory" or "text/plain"): equal
  // names, equal pictures.
  std::string name;
  // A PNG `size` pixels square; empty when nothing could be drawn.
  std::vector<unsigned char> png;
};

FileIcon SmallFileIcon(const std::filesystem::path& path, bool folder, int size = 16);

}  // namespace Platform::Ui
