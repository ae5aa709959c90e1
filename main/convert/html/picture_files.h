#pragma once
// What the HTML picture writers share: the target folder, the list of files the conversion wrote
// (for a roll-back) and the naming of new pictures by prefix and a running number. Nothing from
// the document reaches a file name.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Graphics {
class Bitmap;
}

namespace Converter::HtmlConverter {

using CreatedFiles = std::vector<std::filesystem::path>;

class PictureFiles {
 public:
  PictureFiles(std::filesystem::path folder, std::shared_ptr<CreatedFiles> created, int firstNumber)
      : folder_(std::move(folder)), created_(std::move(created)), counter_(firstNumber) {}

  // prefix + number + extension; the number then grows by one.
  std::wstring NextImageName(const std::wstring& prefix, const std::wstring& extension);
  // Saves the bitmap under the name (encoder by extension) and records the file. Raises
  // Graphics::Exception when the imaging library fails.
  void Save(const Graphics::Bitmap& bitmap, const std::wstring& name);
  // Writes bytes as they are and records the file; a failed write leaves what was written.
  void SaveBytes(const std::string& bytes, const std::wstring& name);

  const std::filesystem::path& GetFolder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<CreatedFiles> created_;
  int counter_;
};

}  // namespace Converter::HtmlConverter
