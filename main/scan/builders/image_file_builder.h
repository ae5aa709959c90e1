#pragma once
// Scanned pages as image files in a folder: "<prefix>.png" for a single page, else numbered
// "<prefix>1.png", "<prefix>2.png"... over the whole job. An existing file is replaced, or with
// the prompt for more pages the user chooses between replacing, renaming and skipping.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/scan/builders/base_file_builder.h"

namespace Core {
class Image;
}

namespace Scanner {

class ImageFileBuilder : public BaseFileBuilder {
 public:
  using BaseFileBuilder::BaseFileBuilder;

  bool AddImageFiles(const std::vector<Twain::ImagePathAndInfo>& files) override;
  bool AddBitmaps(const std::vector<Twain::BitmapAndInfo>& bitmaps) override;
  void AfterAcquisition() override;
  bool Finish() override { return true; }
  void OpenResult() override;
  std::wstring GetExtension() override;

  const std::vector<std::filesystem::path>& ResultFiles() const { return resultFiles; }

 private:
  std::filesystem::path SaveTemporary(const std::shared_ptr<Core::Image>& image);
  std::filesystem::path NextName(std::size_t batchSize);
  // The temporary file copied to the target; the target comes back empty when skipped.
  void Place(const std::filesystem::path& source, std::filesystem::path& target);

  std::vector<std::filesystem::path> tempImages;
  std::wstring extension;
  std::vector<std::filesystem::path> resultFiles;
};

}  // namespace Scanner
