#include "dialog_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>

#include "text.h"

namespace Platform::Ui::Detail {

namespace {

QColor Color(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
QRect Rect(const Math::RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

QFont DialogPainter::Styled(const QFont& base, unsigned style) {
  QFont font = base;
  if (style & TextStyle::Bold) font.setWeight(QFont::Bold);
  if (style & TextStyle::Underline) font.setUnderline(true);
  return font;
}

void DialogPainter::Fill(const Math::RECT& rect, std::uint32_t rgb) { painter_.fillRect(Rect(rect), Color(rgb)); }

void DialogPainter::FillEllipse(const Math::RECT& rect, std::uint32_t rgb) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Color(rgb));
  painter_.drawEllipse(Rect(rect));
  painter_.restore();
}

void DialogPainter::FillPolygon(const std::vector<Math::IntegerPoint>& points, std::uint32_t rgb) {
  QPolygon polygon;
  for (const auto& p : points) polygon << QPoint(p.x, p.y);
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Color(rgb));
  painter_.drawPolygon(polygon);
  painter_.restore();
}

void DialogPainter::Frame(const Math::RECT& rect, std::uint32_t rgb) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  painter_.save();
  painter_.setPen(Color(rgb));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
  painter_.restore();
}

void DialogPainter::DrawText(int x, int y, const std::wstring& text, std::uint32_t rgb, unsigned style) {
  const QFont font = Styled(font_, style);
  painter_.save();
  painter_.setFont(font);
  painter_.setPen(Color(rgb));
  painter_.drawText(x, y + QFontMetrics(font).ascent(), ToQString(text));
  painter_.restore();
}

TextSize DialogPainter::Measure(const std::wstring& text, unsigned style) const {
  const QFontMetrics metrics(Styled(font_, style));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void DialogPainter::DrawPicture(int x, int y, const PaintSurface& picture) {
  // Drawing only reads the surface's pixels.
  const auto* image = static_cast<const QImage*>(const_cast<PaintSurface&>(picture).NativeImage());
  if (!image->isNull()) painter_.drawImage(x, y, *image);
}

}  // namespace Platform::Ui::Detail
