#include "main/view/print/print_dialog_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/page/rulers/rulers.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/color.h"
#include "graphics/exception.h"
#include "graphics/matrix.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/view/rulers/measurement_ruler_units.h"
#include "platform/ui/paint_surface.h"

namespace View {

namespace {

// The page drawing's zoom of 100 puts 96 pixels on an inch.
constexpr float kZoomDpi = 96.0f;
constexpr float kTenthsPerInch = 254.0f;
constexpr float kRulerStrip = static_cast<float>(Core::Rulers::kThickness);
constexpr int kDimensionMode = 1;
constexpr wchar_t kRulerFace[] = L"Tahoma";

Graphics::Rect<float> SheetRect(const Math::Rectangle& r) { return {r.left, r.top, r.right, r.bottom}; }

// One tile of diagonal lines, made once and shared by every preview.
std::shared_ptr<Graphics::Bitmap> HatchTile() {
  static const std::shared_ptr<Graphics::Bitmap> tile = [] {
    constexpr int n = PrintDialogView::kHatchPitch;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n * n), 0u);
    for (int i = 0; i < n; ++i) pixels[static_cast<std::size_t>(i * n + (n - 1 - i))] = PrintDialogView::kHatchLine;
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(n, n), Graphics::PixelFormat::PARGB32,
                                                     kZoomDpi, kZoomDpi);
    const Graphics::Rect<int> all(0, 0, n, n);
    bitmap->CopyFromMemory(&all, pixels.data(), n * 4, n * 4);
    return bitmap;
  }();
  return tile;
}

std::shared_ptr<Graphics::BitmapBrush> HatchBrush() {
  auto brush = std::make_shared<Graphics::BitmapBrush>(HatchTile());
  brush->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
  brush->SetExtendModeX(Graphics::ExtendMode::Repeat);
  brush->SetExtendModeY(Graphics::ExtendMode::Repeat);
  return brush;
}

}  // namespace

PrintDialogView::PrintDialogView(Core::Document* document, std::function<void(int position)> onCurrentPage,
                                 std::shared_ptr<ViewHost> host)
    : DialogView({}, PageManager::kFitPaper, PageManager::kSimplestSingle),
      document_(document),
      onCurrentPage_(std::move(onCurrentPage)),
      rulers_(std::make_unique<Core::Rulers>(std::make_shared<MeasurementRulerUnits>(std::move(host)), kZoomDpi)) {
  rulers_->SetMode(kDimensionMode);
  rulers_->SetAppearance(kDeskColour, kRulerFace);
  if (document_)
    for (int i = 0; i < document_->GetPageCount(); ++i) pages_.push_back(i);
}

PrintDialogView::~PrintDialogView() = default;

void PrintDialogView::SetPages(std::vector<int> pages) {
  pages_ = std::move(pages);
  SetScrollPosition(kVertical, 0);
  Relayout();
}

void PrintDialogView::SetReversed(bool reversed) {
  if (reversed_ == reversed) return;
  reversed_ = reversed;
  Relayout();
}

void PrintDialogView::SetPlacement(const PrintPlacement::Choice& choice) {
  choice_ = choice;
  Relayout();
}

void PrintDialogView::SetContent(int content) {
  content_ = content;
  Relayout();
}

std::vector<int> PrintDialogView::PrintOrder() const {
  std::vector<int> order = pages_;
  if (reversed_) std::reverse(order.begin(), order.end());
  return order;
}

int PrintDialogView::ShownPage() const {
  const std::vector<int> order = PrintOrder();
  const int position = ScrollPosition();
  if (!document_ || position < 0 || position >= static_cast<int>(order.size())) return -1;
  const int index = order[static_cast<std::size_t>(position)];
  return index >= 0 && index < document_->GetPageCount() ? index : -1;
}

void PrintDialogView::Relayout() {
  SetScrollRanges(Math::Point(0.0f, static_cast<float>(pages_.size())));
  OnLayoutChanged();
  Invalidate();
}

void PrintDialogView::OnLayoutChanged() {
  const int position = pages_.empty() ? 0 : ScrollPosition() + 1;
  SetCurrentPage(position);
  if (onCurrentPage_) onCurrentPage_(position);
}

std::shared_ptr<Graphics::Bitmap> PrintDialogView::Picture() {
  const Math::Point client = GetClientSize();
  const Graphics::Size<int> size(std::max(1, static_cast<int>(client.x)), std::max(1, static_cast<int>(client.y)));
  auto picture = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, kZoomDpi, kZoomDpi);
  picture->ColorFill(nullptr, Graphics::Color(kDeskColour));
  paperRect_ = pageRect_ = Math::Rectangle();
  const int index = ShownPage();
  auto* page = index >= 0 ? dynamic_cast<Core::Page*>(document_->GetPage(index)) : nullptr;
  if (!page) return picture;

  const PrintPlacement placement = PrintPlacement::OfPage(*page, choice_);
  const Math::Point paper = placement.paper;
  if (paper.x <= 0 || paper.y <= 0) return picture;
  // View pixels per tenth of a millimetre: the sheet fits the view beside the rulers, which
  // measure from their inner edges.
  const float perTenth =
      std::min((client.x - kRulerStrip - kMargin) / paper.x, (client.y - kRulerStrip - kMargin) / paper.y);
  if (perTenth <= 0) return picture;
  const int sheetWidth = std::max(1, static_cast<int>(std::lround(paper.x * perTenth)));
  const int sheetHeight = std::max(1, static_cast<int>(std::lround(paper.y * perTenth)));
  const int left = static_cast<int>(kRulerStrip), top = static_cast<int>(kRulerStrip);
  paperRect_ = Math::Rectangle(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + sheetWidth),
                               static_cast<float>(top + sheetHeight));

  // The page on the paper: centred when auto-rotate centres it, else at the top left.
  const bool turned = placement.angle != 0;
  const float drawnWidth = (turned ? placement.page.y : placement.page.x) * placement.scale * perTenth;
  const float drawnHeight = (turned ? placement.page.x : placement.page.y) * placement.scale * perTenth;
  const float pageLeft = choice_.autoRotate ? left + (sheetWidth - drawnWidth) / 2 : static_cast<float>(left);
  const float pageTop = choice_.autoRotate ? top + (sheetHeight - drawnHeight) / 2 : static_cast<float>(top);
  pageRect_ = Math::Rectangle(pageLeft, pageTop, pageLeft + drawnWidth, pageTop + drawnHeight);

  // The sheet drawn as the job draws it, at the view's resolution.
  const float dpi = perTenth * kTenthsPerInch;
  auto sheet = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(sheetWidth, sheetHeight),
                                                  Graphics::PixelFormat::PARGB32, dpi, dpi);
  sheet->ColorFill(nullptr, Graphics::Color(1, 1, 1, 1));
  const bool content = content_ != kMarkupsOnly;
  const bool annotations = content_ != kDocument;
  Math::Matrix extra;
  extra.Translate(placement.offset, true);
  try {
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(sheet, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(Graphics::Color(1, 1, 1, 1));
    document_->Draw(index, target, dpi / kZoomDpi * placement.scale * 100.0f, placement.angle, extra, content,
                    annotations);
    target->EndPaint();
  } catch (const Core::CCore_Exception&) {
  } catch (const Graphics::Exception&) {}
  const Graphics::Point<int> at(left, top);
  picture->CopyFromBitmap(&at, sheet, nullptr);

  auto target = std::make_shared<Graphics::BitmapRenderTarget>(picture, Graphics::RuntimeMode::Software);
  Graphics::BitmapRenderTarget& overlay = *target;
  overlay.BeginPaint();
  // The paper's width and height, which the rulers give in inches.
  const Math::Rectangle inches(0.0f, 0.0f, paper.x / kTenthsPerInch, paper.y / kTenthsPerInch);
  rulers_->Layout(client.x, client.y, paperRect_, inches, 100.0f);
  rulers_->Draw(target, Graphics::Matrix());
  // Paper the page leaves blank.
  overlay.PushState();
  overlay.ClipRectangle(SheetRect(paperRect_), Graphics::CombineMode::Intersect);
  overlay.ClipRectangle(SheetRect(pageRect_), Graphics::CombineMode::Exclude);
  overlay.FillRectangle(SheetRect(paperRect_), HatchBrush());
  overlay.FillRectangle(SheetRect(paperRect_), std::make_shared<Graphics::SolidBrush>(kBlankArea));
  overlay.PopState();
  // The page beyond the paper: it does not print.
  overlay.PushState();
  overlay.ClipRectangle(SheetRect(pageRect_), Graphics::CombineMode::Intersect);
  overlay.ClipRectangle(SheetRect(paperRect_), Graphics::CombineMode::Exclude);
  overlay.FillRectangle(SheetRect(pageRect_), std::make_shared<Graphics::SolidBrush>(0xFFFFFFFF));
  overlay.FillRectangle(SheetRect(pageRect_), std::make_shared<Graphics::SolidBrush>(kOutsidePaper));
  overlay.PopState();
  overlay.StrokeRectangle(SheetRect(paperRect_), std::make_shared<Graphics::SolidBrush>(kPaperBorder), 1.0f,
                          Graphics::StrokeParameters());
  overlay.EndPaint();
  return picture;
}

void PrintDialogView::PaintSurface(Platform::Ui::PaintSurface& surface) {
  const auto picture = Picture();
  const Graphics::Size<int> size = picture->GetSize();
  const int width = std::min(size.width, surface.Width()), height = std::min(size.height, surface.Height());
  if (width <= 0 || height <= 0) return;
  const Graphics::Rect<int> rows(0, 0, width, height);
  picture->CopyToMemory(&rows, surface.Row(0), surface.Stride() * 4, width * 4);
}

}  // namespace View
