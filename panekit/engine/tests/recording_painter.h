/*
 * Gives layout and painting code repeatable numbers and turns what it paints into strings a test
 * can compare. Font handles map to sizes in one table, which text measuring reads back. The box,
 * border, text, image and clip calls all end up in the public list in the order they arrive, so a
 * test can check stacking and clip nesting as well as positions.
 */
#pragma once
// A painter for tests without a GUI application: fonts with fixed metrics (every character 7
// pixels wide at 13 px; widths scale with the size), images that never decode, and every drawing
// call recorded as one line of text.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/box_painter.h"

namespace PanekitTest {

class RecordingPainter final : public Platform::Ui::BoxPainter {
 public:
  Platform::Ui::FontHandle CreateFont(const std::string&, int sizePx, int weight, bool, unsigned,
                                      Platform::Ui::FontMetrics& metrics) override {
    // At 13 px this gives height 15, ascent 11, descent 4 and x-height 6; descent is the
    // remainder, so ascent and descent add up to the height.
    metrics.height = sizePx + 2;
    metrics.ascent = sizePx * 8 / 10 + 1;
    metrics.descent = metrics.height - metrics.ascent;
    metrics.xHeight = sizePx / 2;
    // Handles count up from 1 and are not reused after DeleteFont, so 0 is never a font.
    sizes_[++lastFont_] = sizePx;
    (void)weight;
    return lastFont_;
  }
  void DeleteFont(Platform::Ui::FontHandle font) override { sizes_.erase(font); }
  int TextWidth(std::string_view utf8, Platform::Ui::FontHandle font) override {
    const auto found = sizes_.find(font);
    const int size = found == sizes_.end() ? 13 : found->second;
    // Counts bytes, not characters: a two-byte UTF-8 letter is 14 pixels wide at 13 px. The
    // division comes first, so at 20 px each byte takes 10. An unknown or deleted font measures as
    // 13 px.
    return static_cast<int>(utf8.size()) * (size * 7 / 13);
  }
  Platform::Ui::ImageHandle CreateImage(std::span<const unsigned char>, int&, int&) override { return 0; }
  void DeleteImage(Platform::Ui::ImageHandle) override {}

  void FillBox(const Platform::Ui::BoxRect& box, const Platform::Ui::BoxRadii&, std::uint32_t argb) override {
    Record("fill", box, argb, "");
  }
  void DrawBorders(const Platform::Ui::BoxRect& box, const Platform::Ui::BoxBorders& borders) override {
    // Only the top edge's colour is recorded; the widths and the other edges leave no trace.
    Record("borders", box, borders.top.argb, "");
  }
  void DrawText(std::string_view utf8, Platform::Ui::FontHandle, std::uint32_t argb,
                const Platform::Ui::BoxRect& at) override {
    Record("text", at, argb, std::string(utf8));
  }
  void DrawImage(Platform::Ui::ImageHandle, const Platform::Ui::BoxRect& at) override { Record("image", at, 0, ""); }
  void FillEllipse(const Platform::Ui::BoxRect& box, std::uint32_t argb, bool) override {
    Record("ellipse", box, argb, "");
  }
  void PushClip(const Platform::Ui::BoxRect& box, const Platform::Ui::BoxRadii&) override {
    Record("clip", box, 0, "");
  }
  void PopClip() override { calls.push_back("unclip"); }

  // "text 10,20 35x15 ff202020 Welcome", "fill 0,0 400x300 ffffffff"...
  std::vector<std::string> calls;

 private:
  void Record(const char* what, const Platform::Ui::BoxRect& box, std::uint32_t argb, const std::string& text) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %d,%d %dx%d %08x", what, box.x, box.y, box.width, box.height, argb);
    // Text is added outside the fixed buffer, so its length is not limited; empty text leaves no
    // trailing space.
    calls.push_back(text.empty() ? std::string(line) : std::string(line) + " " + text);
  }

  std::map<Platform::Ui::FontHandle, int> sizes_;
  Platform::Ui::FontHandle lastFont_ = 0;
};

}  // namespace PanekitTest
