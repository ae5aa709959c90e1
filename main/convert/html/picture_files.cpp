/*
 * Names pictures by a running number and writes them into the folder, listing each path before its
 * file is opened so that a roll-back can find it.
 */
#include "main/convert/html/picture_files.h"

#include <fstream>

#include "graphics/bitmap.h"
#include "platform/wide_path.h"

namespace Converter::HtmlConverter {

std::wstring PictureFiles::NextImageName(const std::wstring& prefix, const std::wstring& extension) {
  // With the counter at 1, "vi_" and ".png" give vi_1.png, and the next call gets 2.
  return prefix + std::to_wstring(counter_++) + extension;
}

void PictureFiles::Save(const Graphics::Bitmap& bitmap, const std::wstring& name) {
  const std::filesystem::path path = folder_ / Platform::ToPath(name);
  // Recorded first: a save that fails half-way is still removed by a roll-back.
  if (created_) created_->push_back(path);
  bitmap.SaveToFile(Platform::FromPath(path));
}

void PictureFiles::SaveBytes(const std::string& bytes, const std::wstring& name) {
  const std::filesystem::path path = folder_ / Platform::ToPath(name);
  // Without a list the file is written but not recorded.
  if (created_) created_->push_back(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Converter::HtmlConverter
