#pragma once
// The font files of one folder and its sub-folders, without aliases: a fixed set of fonts for
// tests, independent of what the machine has installed.

#include "platform/font_source.h"

namespace Platform {

class FolderFontSource : public FontSource {
 public:
  explicit FolderFontSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Regular files with a font file extension (.ttf .ttc .otf .otc .pfb .pfa .t1), by path.
  std::vector<std::filesystem::path> ListFontFiles() const override;
  std::vector<std::filesystem::path> GetFontFolders() const override { return {folder_}; }

 private:
  std::filesystem::path folder_;
};

}  // namespace Platform
