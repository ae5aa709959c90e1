#pragma once
// A DialogCanvas over a toolkit painter, drawing in a given font.

#include <QFont>
#include <QPainter>

#include "platform/ui/dialog_canvas.h"

namespace Platform::Ui::Detail {

class DialogPainter : public DialogCanvas {
 public:
  DialogPainter(QPainter& painter, const QFont& font, int width, int height)
      : painter_(painter), font_(font), width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Fill(const Math::RECT& rect, std::uint32_t rgb) override;
  void FillEllipse(const Math::RECT& rect, std::uint32_t rgb) override;
  void FillPolygon(const std::vector<Math::IntegerPoint>& points, std::uint32_t rgb) override;
  void Frame(const Math::RECT& rect, std::uint32_t rgb) override;
  void DrawText(int x, int y, const std::wstring& text, std::uint32_t rgb, unsigned style) override;
  TextSize Measure(const std::wstring& text, unsigned style) const override;
  void DrawPicture(int x, int y, const PaintSurface& picture) override;

  // The font of a style of `base`.
  static QFont Styled(const QFont& base, unsigned style);

 private:
  QPainter& painter_;
  QFont font_;
  int width_, height_;
};

}  // namespace Platform::Ui::Detail
