/*
 * Draws boxes, borders, text, images and ellipses with QPainter onto the QImage behind a
 * PaintSurface, and measures text with the same fonts. Fonts and images live in one process-wide
 * table guarded by a mutex, and painters pass around only integer handles, so a handle outlives
 * the painter that created it until it is deleted. A painter made without a usable surface still
 * creates and measures, while its drawing calls do nothing. Clips are nested with PushClip and
 * PopClip, which must be paired.
 */
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/box_painter.h"
#include "platform/ui/paint_surface.h"

namespace Platform::Ui {

namespace {

// Fonts and images of every painter of the process, by handle: a page measured through the
// measuring painter is drawn through a surface painter with the same handles.
class PaintResources {
 public:
  static PaintResources& Instance() {
    static PaintResources resources;
    return resources;
  }

  // The counter is raised before use, so the first handle is 1 and 0 is never given out.
  // CreateImage relies on this to return 0 for failure. Fonts and images share the counter, so a
  // font handle never matches an image.
  std::uintptr_t AddFont(const QFont& font) {
    std::lock_guard lock(mutex_);
    fonts_.emplace(++next_, font);
    return next_;
  }
  // Returns a copy made under the lock, so a RemoveFont on another thread cannot pull the font
  // away from a caller that is still measuring or drawing with it.
  std::optional<QFont> Font(std::uintptr_t handle) {
    std::lock_guard lock(mutex_);
    const auto found = fonts_.find(handle);
    if (found == fonts_.end()) return std::nullopt;
    return found->second;
  }
  void RemoveFont(std::uintptr_t handle) {
    std::lock_guard lock(mutex_);
    fonts_.erase(handle);
  }
  std::uintptr_t AddImage(QImage image) {
    std::lock_guard lock(mutex_);
    images_.emplace(++next_, std::move(image));
    return next_;
  }
  // An unknown handle gives a null QImage, which DrawImage tests for. Copying is cheap because
  // QImage shares its pixels between copies.
  QImage Image(std::uintptr_t handle) {
    std::lock_guard lock(mutex_);
    const auto found = images_.find(handle);
    return found == images_.end() ? QImage() : found->second;
  }
  void RemoveImage(std::uintptr_t handle) {
    std::lock_guard lock(mutex_);
    images_.erase(handle);
  }

 private:
  std::mutex mutex_;
  std::uintptr_t next_ = 0;
  std::unordered_map<std::uintptr_t, QFont> fonts_;
  std::unordered_map<std::uintptr_t, QImage> images_;
};

// fromRgba keeps the alpha in the top byte; constructing a QColor directly from a QRgb would make
// the colour opaque.
QColor ToColor(std::uint32_t argb) { return QColor::fromRgba(static_cast<QRgb>(argb)); }

// Used for both fills and clips, so a clip follows exactly the outline of a box filled with the
// same radii. Radii are taken as given and must already fit the box.
QPainterPath RoundedPath(const BoxRect& box, const BoxRadii& r) {
  QPainterPath path;
  const qreal x = box.x, y = box.y, w = box.width, h = box.height;
  if (r.topLeftX == 0 && r.topLeftY == 0 && r.topRightX == 0 && r.topRightY == 0 && r.bottomRightX == 0 &&
      r.bottomRightY == 0 && r.bottomLeftX == 0 && r.bottomLeftY == 0) {
    path.addRect(x, y, w, h);
    return path;
  }
  // The outline runs clockwise from the end of the top left corner. Qt counts angles
  // counter-clockwise from three o'clock, so each corner sweeps -90. For a 100 by 50 box at 0,0
  // with radii of 10, the top line runs from (10,0) to (90,0), then the arc in the square at
  // (80,0) of size 20 goes from 90 degrees to 0 and ends at (100,10).
  path.moveTo(x + r.topLeftX, y);
  path.lineTo(x + w - r.topRightX, y);
  path.arcTo(x + w - 2 * r.topRightX, y, 2 * r.topRightX, 2 * r.topRightY, 90, -90);
  path.lineTo(x + w, y + h - r.bottomRightY);
  path.arcTo(x + w - 2 * r.bottomRightX, y + h - 2 * r.bottomRightY, 2 * r.bottomRightX, 2 * r.bottomRightY, 0, -90);
  path.lineTo(x + r.bottomLeftX, y + h);
  path.arcTo(x, y + h - 2 * r.bottomLeftY, 2 * r.bottomLeftX, 2 * r.bottomLeftY, 270, -90);
  path.lineTo(x, y + r.topLeftY);
  path.arcTo(x, y, 2 * r.topLeftX, 2 * r.topLeftY, 180, -90);
  path.closeSubpath();
  return path;
}

// DrawBorders fills solid and double sides itself and skips None, so from there the default serves
// only the remaining styles.
Qt::PenStyle ToPenStyle(LineStyle style) {
  switch (style) {
    case LineStyle::Dotted: return Qt::DotLine;
    case LineStyle::Dashed: return Qt::DashLine;
    default: return Qt::SolidLine;
  }
}

class SurfacePainter final : public BoxPainter {
 public:
  explicit SurfacePainter(PaintSurface* surface) {
    // QPainter needs an image with pixels; without one painter_ stays empty and the object only
    // measures. The surface must outlive this object, whose painter keeps the image open until
    // destruction.
    if (surface != nullptr && surface->Width() > 0 && surface->Height() > 0) {
      painter_.emplace(static_cast<QImage*>(surface->NativeImage()));
      // Text keeps the toolkit's grey antialiasing so that reference images do not depend on the
      // screen's subpixel order.
      painter_->setRenderHint(QPainter::Antialiasing, false);
      painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
  }

  FontHandle CreateFont(const std::string& family, int sizePx, int weight, bool italic, unsigned decoration,
                        FontMetrics& metrics) override {
    QFont font;
    QStringList families;
    // Turns a comma-separated list into Qt's fallback order, with quotes removed and generic names
    // replaced: 'Foo Bar', serif becomes Foo Bar, then DejaVu Serif.
    for (const QString& name : QString::fromStdString(family).split(',', Qt::SkipEmptyParts)) {
      QString trimmed = name.trimmed();
      if (trimmed.startsWith('"') || trimmed.startsWith('\'')) trimmed = trimmed.mid(1, trimmed.size() - 2);
      if (trimmed == "sans-serif") trimmed = "DejaVu Sans";
      if (trimmed == "serif") trimmed = "DejaVu Serif";
      if (trimmed == "monospace") trimmed = "DejaVu Sans Mono";
      families << trimmed;
    }
    if (families.isEmpty()) families << "DejaVu Sans";
    font.setFamilies(families);
    // Qt rejects pixel sizes of zero or less, hence the lower bound of 1.
    font.setPixelSize(std::max(sizePx, 1));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline((decoration & kDecorationUnderline) != 0);
    font.setOverline((decoration & kDecorationOverline) != 0);
    font.setStrikeOut((decoration & kDecorationLineThrough) != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Measured from the finished font, after every property is set. DrawText uses the same ascent
    // for its baseline, so layout and drawing agree.
    const QFontMetrics measure(font);
    metrics.ascent = measure.ascent();
    metrics.descent = measure.descent();
    metrics.height = measure.height();
    metrics.xHeight = measure.xHeight();
    return PaintResources::Instance().AddFont(font);
  }

  void DeleteFont(FontHandle font) override { PaintResources::Instance().RemoveFont(font); }

  int TextWidth(std::string_view utf8, FontHandle handle) override {
    const auto font = PaintResources::Instance().Font(handle);
    if (!font) return 0;
    // The advance, unlike a bounding box, counts trailing spaces, so runs can be placed one after
    // another.
    return QFontMetrics(*font).horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }

  ImageHandle CreateImage(std::span<const unsigned char> bytes, int& width, int& height) override {
    QImage image;
    // On undecodable data width and height keep the caller's values.
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return 0;
    width = image.width();
    height = image.height();
    return PaintResources::Instance().AddImage(std::move(image));
  }

  void DeleteImage(ImageHandle image) override { PaintResources::Instance().RemoveImage(image); }

  void FillBox(const BoxRect& box, const BoxRadii& radii, std::uint32_t argb) override {
    // A fully transparent colour such as 0x00FF0000 has a zero top byte and is skipped.
    if (!painter_ || (argb >> 24) == 0) return;
    painter_->fillPath(RoundedPath(box, radii), ToColor(argb));
  }

  void DrawBorders(const BoxRect& box, const BoxBorders& borders) override {
    if (!painter_) return;
    // Each side is a band inside the box; corners go to the horizontal sides.
    auto side = [&](const BoxSide& s, QRect band) {
      if (s.width <= 0 || s.style == LineStyle::None) return;
      if (s.style == LineStyle::Solid || s.style == LineStyle::Double) {
        painter_->fillRect(band, ToColor(s.argb));
        return;
      }
      QPen pen(ToColor(s.argb), s.width, ToPenStyle(s.style));
      painter_->setPen(pen);
      // The longer direction of the band decides how the line runs; a square band counts as
      // horizontal. The line lies on the middle of the band so that a pen of the side's width
      // fills it.
      const bool horizontal = band.width() >= band.height();
      const QPointF c = QRectF(band).center();
      if (horizontal) {
        // QRect::right() is the last pixel inside, so 1 is added to reach the band's far edge.
        painter_->drawLine(QPointF(band.left(), c.y()), QPointF(band.right() + 1, c.y()));
      } else {
        painter_->drawLine(QPointF(c.x(), band.top()), QPointF(c.x(), band.bottom() + 1));
      }
      painter_->setPen(Qt::NoPen);
    };
    const int x = box.x, y = box.y, w = box.width, h = box.height;
    side(borders.top, QRect(x, y, w, borders.top.width));
    side(borders.bottom, QRect(x, y + h - borders.bottom.width, w, borders.bottom.width));
    // The vertical bands leave out the top and bottom widths, so translucent corners are not
    // painted twice. With height 50, top 2 and bottom 3, the left band starts at y + 2 and is 45
    // high.
    side(borders.left,
         QRect(x, y + borders.top.width, borders.left.width, h - borders.top.width - borders.bottom.width));
    side(borders.right, QRect(x + w - borders.right.width, y + borders.top.width, borders.right.width,
                              h - borders.top.width - borders.bottom.width));
  }

  void DrawText(std::string_view utf8, FontHandle handle, std::uint32_t argb, const BoxRect& at) override {
    if (!painter_) return;
    const auto font = PaintResources::Instance().Font(handle);
    if (!font) return;
    painter_->setFont(*font);
    painter_->setPen(ToColor(argb));
    const QFontMetrics measure(*font);
    // drawText takes the baseline, whereas the box gives the top: with y 20 and an ascent of 15
    // the baseline is at 35. The box's width and height are not used, so text is neither wrapped
    // nor cut here.
    painter_->drawText(QPointF(at.x, at.y + measure.ascent()),
                       QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }

  void DrawImage(ImageHandle handle, const BoxRect& at) override {
    if (!painter_) return;
    const QImage image = PaintResources::Instance().Image(handle);
    // The image is stretched to the rectangle; its own proportions are not kept.
    if (!image.isNull()) painter_->drawImage(QRect(at.x, at.y, at.width, at.height), image);
  }

  void FillEllipse(const BoxRect& box, std::uint32_t argb, bool outlineOnly) override {
    if (!painter_) return;
    // Antialiasing is wanted for the curve only; restore() turns it off again and brings back the
    // previous pen and brush.
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    if (outlineOnly) {
      painter_->setPen(ToColor(argb));
      painter_->setBrush(Qt::NoBrush);
      // A one pixel pen straddles its path, so the path is inset by half a pixel. For a box 10
      // wide at 0 it runs from 0.5 to 9.5 and the stroke covers 0 to 10.
      painter_->drawEllipse(QRectF(box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1));
    } else {
      painter_->setPen(Qt::NoPen);
      painter_->setBrush(ToColor(argb));
      painter_->drawEllipse(QRectF(box.x, box.y, box.width, box.height));
    }
    painter_->restore();
  }

  void PushClip(const BoxRect& box, const BoxRadii& radii) override {
    if (!painter_) return;
    // save() keeps the old clip for PopClip. Intersecting means that an inner clip can only narrow
    // the outer one.
    painter_->save();
    painter_->setClipPath(RoundedPath(box, radii), Qt::IntersectClip);
  }

  void PopClip() override {
    if (painter_) painter_->restore();
  }

 private:
  // Empty for a measuring painter; each drawing method checks it first.
  std::optional<QPainter> painter_;
};

}  // namespace

std::unique_ptr<BoxPainter> MakeSurfacePainter(PaintSurface* surface) {
  return std::make_unique<SurfacePainter>(surface);
}

}  // namespace Platform::Ui
