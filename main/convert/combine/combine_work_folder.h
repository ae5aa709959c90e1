#pragma once
// A private folder of one combine dialog for the files it makes on the way (converted files,
// extracted attachments, copies of changed documents): made on first use, readable by the user
// alone, removed with everything in it when the object goes. The result is saved elsewhere.

#include <filesystem>
#include <mutex>

namespace Converter::Combine {

class CombineWorkFolder {
 public:
  explicit CombineWorkFolder(std::filesystem::path parent);
  ~CombineWorkFolder();
  CombineWorkFolder(const CombineWorkFolder&) = delete;
  CombineWorkFolder& operator=(const CombineWorkFolder&) = delete;

  // A new path in the folder with the extension (with its dot); empty when the folder cannot be
  // made. Any thread.
  std::filesystem::path NewFile(const std::string& extension);
  // A new empty subfolder; empty on failure.
  std::filesystem::path NewFolder();
  // The folder, empty before first use.
  std::filesystem::path Path() const;

 private:
  bool Ensure();
  std::filesystem::path NewName();

  std::filesystem::path parent_;
  mutable std::mutex lock_;
  std::filesystem::path folder_;
  unsigned serial_ = 0;
};

}  // namespace Converter::Combine
