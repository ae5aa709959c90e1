#pragma once
// The folder a site is written into, beside its target folder, and put in place when the site is
// complete: a conversion that fails, is dropped or is killed leaves the target as it was, with no
// file of the new site in it.

#include <filesystem>

namespace Converter::HtmlConverter {

class SiteStage {
 public:
  // Makes an empty folder next to `target` (hidden, named after it); GetFolder is empty when that
  // cannot be done.
  explicit SiteStage(const std::filesystem::path& target);
  // Removes the folder and what it holds.
  ~SiteStage();
  SiteStage(const SiteStage&) = delete;
  SiteStage& operator=(const SiteStage&) = delete;

  const std::filesystem::path& GetFolder() const { return folder_; }
  // Where a file of the folder goes in the target.
  std::filesystem::path ToTarget(const std::filesystem::path& staged) const;
  // Moves every file of the folder into the target, replacing the files of the same names. False,
  // with the target unchanged, when one of those names is taken by anything but a file.
  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path folder_;
};

}  // namespace Converter::HtmlConverter
