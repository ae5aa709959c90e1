/*
 * Collects a site in a temporary folder and renames its files into the target on Commit. The
 * destructor removes the folder with whatever is still in it, so a stage that was not committed
 * leaves nothing behind.
 */
#include "main/convert/html/site_stage.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace Converter::HtmlConverter {

namespace fs = std::filesystem;

SiteStage::SiteStage(const fs::path& target) : target_(fs::absolute(target).lexically_normal()) {
  // A trailing slash leaves an empty file name: "/out/site/" becomes "/out/site", whose name and
  // parent are needed below.
  if (!target_.has_filename()) target_ = target_.parent_path();
  // Beside the target, on its file system, so that putting the files in place only renames them.
  std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".part-XXXXXX")).string();
  // mkdtemp fills in the X's in place. On failure folder_ stays empty, which Commit and the
  // destructor test.
  if (mkdtemp(pattern.data())) folder_ = pattern;
}

SiteStage::~SiteStage() {
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

fs::path SiteStage::ToTarget(const fs::path& staged) const { return target_ / staged.filename(); }

bool SiteStage::Commit() {
  if (folder_.empty()) return false;
  std::error_code error;
  std::vector<fs::path> files;
  // Listed completely before the renames, which change this folder.
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    files.push_back(it->path());
  }
  if (error) return false;
  // Every name is checked before any file moves.
  for (const fs::path& file : files) {
    const fs::file_status status = fs::symlink_status(ToTarget(file), error);
    // A name not yet taken may be reported as an error too, and is fine.
    if (error && status.type() != fs::file_type::not_found) return false;
    // The status does not follow links, so a symbolic link also refuses the commit.
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
  }
  bool moved = true;
  for (const fs::path& file : files) {
    fs::rename(file, ToTarget(file), error);
    if (error) moved = false;
  }
  return moved;
}

}  // namespace Converter::HtmlConverter
