/*
 * Draws the pages of one print job onto sheets in a single loop. PrintPages picks each page from
 * the list, skips those outside the subset, posts the progress and hands the page to PrintPage,
 * which opens a sheet, draws on its target and ends it. The loop alone settles the whole job:
 * Finish once it has run through the list, Abort on a stop or a failed page. PrintPage therefore
 * just returns false and leaves an open sheet to that Abort.
 */
#include "main/print/print_job.h"

#include <cmath>
#include <utility>

#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/color.h"
#include "graphics/exception.h"
#include "graphics/matrix.h"
#include "main/dialogs/progress/print_progress_sink.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/print/print_sheets.h"
#include "main/view/print/print_placement.h"

namespace Printing {

namespace {

// The page drawing's zoom of 100 puts 96 pixels on an inch.
constexpr float kZoomDpi = 96.0f;

// Odd and even go by the page's number in the document, not its place in the list: index 0 is page
// 1 and so odd. A subset value outside the enum skips every page.
bool Skipped(int subset, int index) {
  const bool odd = (index + 1) % 2 == 1;
  switch (subset) {
    case PrintSettings::Subset::All: return false;
    case PrintSettings::Subset::Odd: return !odd;
    case PrintSettings::Subset::Even: return odd;
    default: return true;
  }
}

}  // namespace

View::PrintPlacement::Choice PrintJob::PlacementChoice(const PrintSettings& settings) {
  View::PrintPlacement::Choice choice;
  // The settings keep hundredths of a millimetre.
  choice.paperWidth = static_cast<float>(settings.paperWidth) / 10.0f;
  // A4's 29700 becomes 2970 tenths of a millimetre, the unit BeginSheet takes.
  choice.paperLength = static_cast<float>(settings.paperLength) / 10.0f;
  choice.landscape = settings.landscape;
  choice.paperFromPage = settings.paperFromPage;
  choice.autoRotate = settings.autoRotate;
  choice.fit = settings.scaling == PrintSettings::Scaling::Fit;
  return choice;
}

PrintJob::PrintJob(Core::Document& document, PrintSettings settings, PrintSheets& sheets, Hooks hooks)
    : document_(document), settings_(std::move(settings)), sheets_(sheets), hooks_(std::move(hooks)) {
  // The default drawing captures this, so a copied or moved job would still draw through the
  // object it was made from.
  if (!hooks_.draw) {
    hooks_.draw = [this](int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                         const Math::Matrix& extra, bool content, bool annotations) {
      return document_.Draw(index, target, zoom, angle, extra, content, annotations);
    };
  }
}

// Position 0 of 3 with the label iv gives "iv" (Page 1 of 3) in the fallback texts; the number is
// the place in the list, not the page's own.
std::wstring PrintJob::ProgressText(const std::wstring& label, int position, int total) {
  return L"\"" + label + L"\" (" + Dialogs::DialogText(L"IDS_PAGE_", L"Page ") + std::to_wstring(position + 1) +
         Dialogs::DialogText(L"IDS_OF", L" of ") + std::to_wstring(total) + L") ";
}

PrintJob::Outcome PrintJob::PrintPages(const std::function<bool()>& stopRequested) {
  const bool highQuality = !hooks_.highQuality || hooks_.highQuality();
  const auto& pages = settings_.pages;
  // The total counts the list before the subset is applied. Pages 1 to 4 with Odd show "Page 1 of
  // 4" at 0 percent, then "Page 3 of 4" at 50.
  const int total = static_cast<int>(pages.size());
  for (int n = 0; n < total; ++n) {
    if (stopRequested && stopRequested()) {
      sheets_.Abort();
      return Outcome::Stopped;
    }
    const int index = pages[settings_.reverse ? total - 1 - n : n];
    if (Skipped(settings_.subset, index)) continue;
    std::wstring label = hooks_.label ? hooks_.label(index) : std::wstring();
    if (label.empty()) label = std::to_wstring(index + 1);
    if (hooks_.progressText) hooks_.progressText(ProgressText(label, n, total));
    if (hooks_.percent) hooks_.percent->PostPercent(static_cast<float>(n) * 100.0f / static_cast<float>(total));
    if (!PrintPage(index, highQuality)) {
      sheets_.Abort();
      return Outcome::Failed;
    }
  }
  // An empty list, or one whose pages were all skipped, also ends here, with no sheet begun.
  return sheets_.Finish() ? Outcome::Printed : Outcome::Failed;
}

bool PrintJob::PrintPage(int index, bool highQuality) {
  auto* page =
      index >= 0 && index < document_.GetPageCount() ? dynamic_cast<Core::Page*>(document_.GetPage(index)) : nullptr;
  if (!page) return false;
  const View::PrintPlacement placement = View::PrintPlacement::OfPage(*page, PlacementChoice(settings_));
  const Math::Point sheet = placement.paper;
  if (!sheets_.BeginSheet(sheet.x, sheet.y)) return false;
  const bool content = settings_.content != PrintSettings::Content::MarkupsOnly;
  const bool annotations = settings_.content != PrintSettings::Content::Document;
  Math::Matrix extra;
  extra.Translate(placement.offset, true);
  try {
    auto target = sheets_.Target();
    if (!target) return false;
    target->BeginPaint();
    target->Clear(Graphics::Color(1, 1, 1, 1));
    if (highQuality) {
      // At 300 dpi and scale 1 the zoom is 300 / 96 * 100 = 312.5.
      hooks_.draw(index, target, sheets_.Dpi() / kZoomDpi * placement.scale * 100.0f, placement.angle, extra, content,
                  annotations);
    } else {
      // A picture of the sheet at the low resolution, stretched over the sheet.
      const float shrink = kLowQualityDpi / sheets_.Dpi();
      // On a 300 dpi sheet shrink is 0.5, so a target 2481 pixels wide gets a picture of 1241.
      // Rounding up covers the last partial pixel, and the minimum of 1 keeps the bitmap from
      // being empty.
      const Graphics::Size<int> pixels(std::max(1, static_cast<int>(std::ceil(target->GetWidth() * shrink))),
                                       std::max(1, static_cast<int>(std::ceil(target->GetHeight() * shrink))));
      auto bitmap =
          std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::RGB32, kLowQualityDpi, kLowQualityDpi);
      auto picture = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
      picture->BeginPaint();
      picture->Clear(Graphics::Color(1, 1, 1, 1));
      hooks_.draw(index, picture, kLowQualityDpi / kZoomDpi * placement.scale * 100.0f, placement.angle, extra, content,
                  annotations);
      picture->EndPaint();
      // Undoes the shrink: at 0.5 the picture is drawn twice as large and fills the sheet again.
      target->SetTransform(Graphics::Matrix(1 / shrink, 0, 0, 1 / shrink, 0, 0));
      target->DrawBitmap(bitmap, 1.0f);
    }
    target->EndPaint();
  } catch (const Core::CCore_Exception&) {
    return false;
  } catch (const Graphics::Exception&) {
    return false;
  }
  // A page loaded only to be printed does not stay in memory.
  if (!page->IsModified()) page->Unload();
  return sheets_.EndSheet();
}

}  // namespace Printing
