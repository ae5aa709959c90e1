#include "main/convert/image/image_converter.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>
#include <system_error>

#include "common/files/file_tests.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/exception.h"
#include "main/convert/conversion_port.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Converter::ImageConverter {

namespace {

bool IsFolder(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_directory(Platform::ToPath(path), error);
}

bool Exists(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::exists(Platform::ToPath(path), error);
}

}  // namespace

Converter::Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder,
                     std::wstring baseName, std::wstring extension, bool openFolder, ConversionPort& port,
                     ResultHooks hooks)
    : BaseConverter(document, std::move(pageIndices), nullptr, port),
      outputFolder_(std::move(outputFolder)),
      baseName_(std::move(baseName)),
      extension_(std::move(extension)),
      openFolder_(openFolder),
      hooks_(std::move(hooks)) {}

Converter::~Converter() { Join(); }

std::wstring Converter::FileName(int pageIndex) const {
  return outputFolder_ + L"/" + baseName_ + L"_Page_" + std::to_wstring(pageIndex + 1) + L"." + extension_;
}

bool Converter::BeginConversion() {
  std::error_code error;
  std::filesystem::create_directory(Platform::ToPath(outputFolder_), error);
  if (!error) return true;
  // Nothing can be written: said at once, and no missing folder is opened afterwards.
  openFolder_ = false;
  ShowMessage(Dialogs::DialogText(L"IDS_CONVERT_TO_IMAGE_ERROR", L"Export to image failed"),
              ConversionPort::kIconError);
  return false;
}

namespace {

// Every pixel the page touches, as other renderers count them: a part-covered last column or row
// is one more. The engine's pixel size uses inches per unit rounded to 0.013889 (a few millionths
// too many, most of a hundredth of a pixel on a letter page): taken back out first, with what is
// left of float rounding allowed for, so that a whole width stays whole.
int PixelCount(float enginePixels) {
  constexpr double kInchesPerUnit = 1.0 / 72.0;
  constexpr double kRoundingError = 0.001;
  const double pixels = enginePixels * (kInchesPerUnit / Core::Page::kInchesPerUnit);
  return std::max(1, static_cast<int>(std::ceil(pixels - kRoundingError)));
}

}  // namespace

void Converter::ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress) {
  PageData data;
  data.pageIndex = pageIndex;
  data.page = &page;
  progress(100.0f);
  if (!IsCancelled()) ConvertPage(data);
}

void Converter::ConvertPage(PageData& data) {
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    if (!IsFolder(outputFolder_)) {
      folderMissing_ = true;
      Cancel();
      return;
    }
    std::wstring name = FileName(data.pageIndex);
    const Math::Point size = data.page->GetPixelSize(false);
    const Graphics::Size<int> pixels(PixelCount(size.x), PixelCount(size.y));
    auto bitmap = std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    GetDocument().Draw(data.pageIndex, target, 100.0f, 0.0f, Math::Matrix(), true, true);
    target->EndPaint();
    if (!CheckDestination(name, true)) {
      SetProgress(1.0f);
      return;
    }
    try {
      bitmap->SaveToFile(name, extension_);
      anySaved_ = true;
      SetProgress(1.0f);
      return;
    } catch (const Graphics::Exception&) {
      // Drawn and checked again: the failed save may have left a file behind.
    }
  }
  ShowMessage(
      Dialogs::DialogText(L"IDS_CONVERT_TO_IMAGE_ERROR", L"Export to image failed") + L": " + FileName(data.pageIndex),
      ConversionPort::kIconError);
  SetProgress(1.0f);
}

bool Converter::CheckDestination(std::wstring& name, bool ask) {
  while (true) {
    if (!Exists(name)) return true;
    if (!replaceAll_ && ask) {
      const int answer =
          Ask(name + L" " +
                  Dialogs::DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?"),
              {ConversionPort::kYes, ConversionPort::kNo, kReplaceAll}, ConversionPort::kIconWarning);
      if (answer == kReplaceAll) {
        replaceAll_ = true;
      } else if (answer != ConversionPort::kYes) {
        return false;
      }
    }
    if (Common::GetFileUseState(name) != Common::FileUseState::Locked) return true;
    const int answer =
        Ask(Dialogs::DialogText(L"IDS_DEST_FILE_LOCKED",
                                L"Destination file is locked. Do you want to specify another file name?"),
            {ConversionPort::kYes, ConversionPort::kNo}, ConversionPort::kIconWarning);
    if (answer != ConversionPort::kYes || !ChooseOtherFile(name)) return false;
    // A name chosen in the dialog is not asked about again, but tested for its lock.
    ask = false;
  }
}

bool Converter::ChooseOtherFile(std::wstring& name) {
  if (!hooks_.chooseFile) return false;
  std::wstring upper = extension_;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
  const auto chosen = hooks_.chooseFile(extension_, upper + L" Files", L"*." + extension_);
  if (!chosen || chosen->empty()) return false;
  name = *chosen;
  return true;
}

void Converter::EndConversion() {
  if (folderMissing_) {
    ShowMessage(Dialogs::DialogText(L"IDS_CONVERT_TO_IMAGE_ERROR", L"Export to image failed"),
                ConversionPort::kIconError);
  }
  if (!anySaved_ || IsCancelled()) openFolder_ = false;
}

void Converter::OpenResult() {
  if (openFolder_ && hooks_.open) hooks_.open(outputFolder_);
}

}  // namespace Converter::ImageConverter
