#include "main/scan/builders/image_file_builder.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

#include "common/files/file_tests.h"
#include "core/content/images/core_image.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "graphics/bitmap.h"
#include "main/scan/builders/scanned_image.h"
#include "main/scan/wizard/scan_data.h"
#include "main/scan/wizard/scan_host.h"
#include "platform/wide_path.h"

namespace Scanner {

namespace fs = std::filesystem;

namespace {

constexpr int kReplace = 6;
constexpr int kRename = 1;
constexpr int kSkip = 7;
constexpr int kLockedRename = 6;
const wchar_t* const kImageFilter = L"PNG image|*.png|Bitmap image|*.bmp|JPEG image|*.jpg;*.jpeg||";

}  // namespace

std::wstring ImageFileBuilder::GetExtension() {
  if (!extension.empty()) return extension;
  extension = L"png";
  if (scanData->promptMorePages) return extension;
  std::wstring given = Platform::FromPath(Platform::ToPath(scanData->targetPath).extension());
  std::transform(given.begin(), given.end(), given.begin(), [](wchar_t c) { return std::towlower(c); });
  if (!given.empty() && given.front() == L'.') given.erase(0, 1);
  if (given == L"jpg" || given == L"jpeg" || given == L"bmp" || given == L"png") extension = given;
  return extension;
}

fs::path ImageFileBuilder::SaveTemporary(const std::shared_ptr<Core::Image>& image) {
  if (!image) return {};
  try {
    const std::shared_ptr<Graphics::Bitmap> bitmap = Core::Image::ToBitmap(image);
    if (!bitmap) return {};
    const std::wstring wide = GetExtension();
    const std::string ext(wide.begin(), wide.end());
    const fs::path path = host->TemporaryFolder() / Core::PDFCore::MakeTempFileName(ext).filename();
    bitmap->SaveToFile(Platform::FromPath(path));
    return fs::exists(path) ? path : fs::path();
  } catch (...) {
    Core::LogCaught("main/scan", "a scanned image was not saved");
    return {};
  }
}

bool ImageFileBuilder::AddBitmaps(const std::vector<Twain::BitmapAndInfo>& bitmaps) {
  for (const Twain::BitmapAndInfo& entry : bitmaps)
    tempImages.push_back(entry.bitmap ? SaveTemporary(ScannedImage(*entry.bitmap, true)) : fs::path());
  return !tempImages.empty();
}

bool ImageFileBuilder::AddImageFiles(const std::vector<Twain::ImagePathAndInfo>& files) {
  for (const Twain::ImagePathAndInfo& entry : files) {
    std::shared_ptr<Core::Image> image;
    try {
      image = Core::Image::LoadFromFile(entry.path);
    } catch (...) {
      Core::LogCaught("main/scan", "a scanned image file did not load");
    }
    if (image) tempImages.push_back(SaveTemporary(image));
    std::error_code ignored;
    fs::remove(entry.path, ignored);
  }
  return !tempImages.empty();
}

fs::path ImageFileBuilder::NextName(std::size_t batchSize) {
  ++counter;
  std::wstring name = scanData->filePrefix;
  if (scanData->promptMorePages || batchSize > 1) name += std::to_wstring(counter);
  name += L"." + GetExtension();
  return Platform::ToPath(scanData->targetPath) / Platform::ToPath(name);
}

void ImageFileBuilder::Place(const fs::path& source, fs::path& target) {
  bool overwrite = !scanData->promptMorePages;
  for (;;) {
    std::error_code error;
    bool locked = false;
    fs::create_directories(target.parent_path(), error);
    if (error || !fs::is_directory(target.parent_path())) locked = true;
    const bool exists = !locked && fs::exists(target);
    if (exists && Common::GetFileUseState(Platform::FromPath(target)) == 1) locked = true;
    bool rename = false;
    if (!locked) {
      bool copy = !exists || overwrite;
      if (!copy) {
        const int answer = host->AskButtons(
            host->Text(L"ID_ALREADY_EXISTS_WHAT_TO_DO", L"Destination file already exists. What do you want to do?"),
            {{host->Text(L"IDS_REPLACE", L"Replace"), kReplace},
             {host->Text(L"IDS_RENAME", L"Rename"), kRename},
             {host->Text(L"IDS_SKIP", L"Skip"), kSkip}});
        if (answer == kReplace) {
          copy = true;
        } else if (answer == kRename) {
          rename = true;
        } else {
          target.clear();
          return;
        }
      }
      if (copy) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        if (error) target.clear();
        return;
      }
    } else {
      const int answer = host->AskButtons(
          host->Text(L"IDS_DEST_FILE_LOCKED_RENAME", L"Destination file is locked. Do you want to rename output file?"),
          {{host->Text(L"IDS_RENAME", L"Rename"), kLockedRename}, {host->Text(L"IDS_SKIP", L"Skip"), kSkip}});
      if (answer != kLockedRename) {
        target.clear();
        return;
      }
      rename = true;
    }
    if (rename) {
      fs::path chosen;
      // Cancel: nothing copied and nothing listed.
      if (!host->ChooseSaveFile(chosen, L"png", kImageFilter)) {
        target.clear();
        return;
      }
      target = chosen;
      overwrite = true;
    }
  }
}

void ImageFileBuilder::AfterAcquisition() {
  const std::size_t batch = tempImages.size();
  for (const fs::path& temporary : tempImages) {
    fs::path target = NextName(batch);
    if (temporary.empty()) continue;
    Place(temporary, target);
    if (!target.empty()) resultFiles.push_back(target);
  }
  for (const fs::path& temporary : tempImages) {
    std::error_code ignored;
    if (!temporary.empty()) fs::remove(temporary, ignored);
  }
  tempImages.clear();
}

void ImageFileBuilder::OpenResult() {
  if (resultFiles.empty()) return;
  host->ShowFiles(resultFiles.size() == 1 ? resultFiles.front() : Platform::ToPath(scanData->targetPath));
}

}  // namespace Scanner
