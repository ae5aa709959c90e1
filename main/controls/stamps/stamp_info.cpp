/*
 * Reads, draws and deletes the PDF and PNG files behind a stored stamp, and names the standard
 * stamps by index. The getters load on demand and keep what they loaded; a failed load leaves
 * nothing behind it, so the next request tries again. Drawing a thumbnail goes through the
 * document getter, writes the PNG and then keeps the same bitmap in memory. The record's methods
 * here take its lock, and they call one another while holding it, which is why the lock must stay
 * recursive.
 */
#include "main/controls/stamps/stamp_info.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/content/elements/drawing_work_budget.h"
#include "core/document/document/document.h"
#include "core/document/info/file_info.h"
#include "core/engine/engine_services.h"
#include "core/objects/crypt/pdf_file_security.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "platform/wide_path.h"

namespace Controls {

namespace {

// The position is the index that business stamps carry, so the order must not change: 0 is
// "Approved" and 17 is "Void".
const std::wstring kStandardStampNames[kStandardStampCount] = {L"Approved",
                                                               L"Experimental",
                                                               L"Not Approved",
                                                               L"As Is",
                                                               L"Expired",
                                                               L"Not For Public Release",
                                                               L"Confidential",
                                                               L"Final",
                                                               L"Sold",
                                                               L"Departmental",
                                                               L"For Comment",
                                                               L"Top Secret",
                                                               L"Draft",
                                                               L"For Public Release",
                                                               L"Completed",
                                                               L"Information Only",
                                                               L"Preliminary Results",
                                                               L"Void"};

// A stamp file opened for its first page; one that needs a password nobody gives is not opened.
class StampFileDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  // Never asks anyone: an encrypted file opens only if the empty user password fits. The handler
  // is tested before it is used, and a file without one is let through.
  bool RequestPassword() override {
    const auto handler = GetPDFFile().GetSecurityHandler();
    return !IsEncrypted() || !handler || handler->AuthenticateUser(L"");
  }
};

}  // namespace

// An index outside 0 to 17, such as -1 or 18, gives a lasting empty string, so the returned
// reference stays valid.
const std::wstring& StandardStampName(int index) {
  static const std::wstring none;
  return index >= 0 && index < kStandardStampCount ? kStandardStampNames[index] : none;
}

// Opens the file again even when a document is already held. On failure the held document stays;
// on success the name is overwritten by the file's title, even by an empty one.
bool StampInfoCustom::LoadDocument() {
  const std::lock_guard guard(lock);
  if (filePath.empty()) return false;
  try {
    // Kept local until the load and the page count have passed, so that a file without pages never
    // becomes the record's document.
    auto opened = std::make_shared<StampFileDocument>(Core::EngineServices());
    if (!opened->Load(Platform::ToPath(filePath)) || opened->GetPageCount() < 1) return false;
    if (const auto info = opened->GetFileInfo()) name = info->GetTitle();
    document = std::move(opened);
    return true;
  } catch (const std::exception&) {
    // Not a PDF we can read: the record stays without document.
    return false;
  }
}

std::shared_ptr<Core::Document> StampInfoCustom::GetDocument() {
  const std::lock_guard guard(lock);
  // A document put into the record directly, with no file path, is returned as it is; a newly made
  // stamp can be saved that way.
  if (!document && !filePath.empty()) LoadDocument();
  return document;
}

bool StampInfoCustom::LoadThumbnail() {
  const std::lock_guard guard(lock);
  std::error_code error;
  // The error code keeps a failing file query from throwing. Returning here leaves a thumbnail
  // already in memory untouched, whereas an unreadable image below drops it.
  if (thumbnailPath.empty() || !std::filesystem::is_regular_file(Platform::ToPath(thumbnailPath), error)) return false;
  try {
    thumbnail = Graphics::Bitmap::LoadFromFile(thumbnailPath);
  } catch (const std::exception&) {
    thumbnail.reset();
  }
  return thumbnail != nullptr;
}

std::shared_ptr<Graphics::Bitmap> StampInfoCustom::GetThumbnail() {
  const std::lock_guard guard(lock);
  if (!thumbnail && !thumbnailPath.empty()) LoadThumbnail();
  return thumbnail;
}

bool StampInfoCustom::RenderThumbnail() {
  const std::lock_guard guard(lock);
  const auto source = GetDocument();
  auto* page = source && source->GetPageCount() > 0 ? dynamic_cast<Core::Page*>(source->GetPage(0)) : nullptr;
  if (!page || thumbnailPath.empty()) return false;
  page->Load();
  // The page at 96 dpi, fitted whole.
  const Math::Point size = page->GetSize();
  // Page sizes are in points, 72 to the inch: 612 x 792 points become 816 x 1056 pixels.
  const double wide = std::fabs(size.x) * 96.0 / 72.0, high = std::fabs(size.y) * 96.0 / 72.0;
  if (wide <= 0 || high <= 0) return false;
  // The smaller ratio keeps both sides inside the box. For 816 x 1056 the ratios are about 0.211
  // and 0.034, so 0.034 wins and the bitmap is 28 x 36. Small pages are enlarged by the same rule.
  const double fit = std::min(kThumbnailWidth / wide, kThumbnailHeight / high);
  // A very long, thin page could round to 0 pixels on one side; at least 1 keeps the bitmap valid.
  const int width = std::max(1, static_cast<int>(std::lround(wide * fit)));
  const int height = std::max(1, static_cast<int>(std::lround(high * fit)));
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  // Drawn on the interface thread: a stamp file that asks for hours of drawing shows what the
  // budget drew.
  const Core::DrawingWorkBudget work;
  // The scale is passed in percent, so a fit of 0.034 goes in as 3.4.
  page->DrawPage(target, static_cast<float>(fit * 100.0), 0.0f, Math::Matrix(), true, true, true);
  target->EndPaint();
  try {
    bitmap->SaveToFile(thumbnailPath, L"png");
  } catch (const std::exception&) {
    return false;
  }
  // Reached only after the PNG was written, so a failed write leaves the earlier thumbnail in the
  // record.
  thumbnail = bitmap;
  return true;
}

void StampInfoCustom::DeleteFiles() {
  const std::lock_guard guard(lock);
  // The file is no longer open once the document goes.
  document.reset();
  thumbnail.reset();
  std::error_code error;
  if (!filePath.empty() && std::filesystem::exists(Platform::ToPath(filePath), error))
    std::filesystem::remove(Platform::ToPath(filePath), error);
  // A PDF that is already gone sets no error, so its thumbnail is still deleted; a PDF that could
  // not be removed keeps its thumbnail beside it.
  if (!error && !thumbnailPath.empty() && std::filesystem::exists(Platform::ToPath(thumbnailPath), error))
    std::filesystem::remove(Platform::ToPath(thumbnailPath), error);
  // With this path empty, GetThumbnail gives null and RenderThumbnail refuses to draw.
  thumbnailPath.clear();
  further.clear();
}

}  // namespace Controls
