// A panekit page over arbitrary bytes, with the style sheets and pictures it refers to served
// from an in-memory storage as a module's page archive serves them: the input is the page, then
// after each NUL byte one more stored item ("1.css", "2.css"... by position). The page is loaded,
// laid out at two widths, queried and drawn.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "panekit/engine/html_document.h"
#include "platform/ui/box_painter.h"

namespace {

// More items than a page of the program refers to.
constexpr int kMaxItems = 8;

// Measures with fixed metrics (every character 7 pixels wide at 13 px, widths scale with the
// size) and draws nothing, so that no GUI application is needed.
class MeasuringPainter final : public Platform::Ui::BoxPainter {
 public:
  Platform::Ui::FontHandle CreateFont(const std::string&, int sizePx, int, bool, unsigned,
                                      Platform::Ui::FontMetrics& metrics) override {
    metrics.height = sizePx + 2;
    metrics.ascent = sizePx * 8 / 10 + 1;
    metrics.descent = metrics.height - metrics.ascent;
    metrics.xHeight = sizePx / 2;
    sizes_[++lastFont_] = sizePx;
    return lastFont_;
  }
  void DeleteFont(Platform::Ui::FontHandle font) override { sizes_.erase(font); }
  int TextWidth(std::string_view utf8, Platform::Ui::FontHandle font) override {
    const auto found = sizes_.find(font);
    const int size = found == sizes_.end() ? 13 : found->second;
    return static_cast<int>(utf8.size()) * (size * 7 / 13);
  }
  Platform::Ui::ImageHandle CreateImage(std::span<const unsigned char>, int&, int&) override { return 0; }
  void DeleteImage(Platform::Ui::ImageHandle) override {}
  void FillBox(const Platform::Ui::BoxRect&, const Platform::Ui::BoxRadii&, std::uint32_t) override {}
  void DrawBorders(const Platform::Ui::BoxRect&, const Platform::Ui::BoxBorders&) override {}
  void DrawText(std::string_view, Platform::Ui::FontHandle, std::uint32_t, const Platform::Ui::BoxRect&) override {}
  void DrawImage(Platform::Ui::ImageHandle, const Platform::Ui::BoxRect&) override {}
  void FillEllipse(const Platform::Ui::BoxRect&, std::uint32_t, bool) override {}
  void PushClip(const Platform::Ui::BoxRect&, const Platform::Ui::BoxRadii&) override { ++clips_; }
  void PopClip() override {
    // Every clip the page pushes it pops again.
    if (--clips_ < 0) std::abort();
  }

 private:
  std::map<Platform::Ui::FontHandle, int> sizes_;
  Platform::Ui::FontHandle lastFont_ = 0;
  int clips_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput input(data, size);
  const std::string page(input.Until(0));
  std::map<std::string, std::vector<unsigned char>> storage;
  for (int i = 1; i <= kMaxItems && !input.Rest().empty(); ++i) {
    const std::string_view item = input.Until(0);
    storage["zip://pages/" + std::to_string(i) + ".css"] = std::vector<unsigned char>(item.begin(), item.end());
  }
  MeasuringPainter painter;
  const auto document = Panekit::Engine::MakeHtmlDocument(painter);
  const bool loaded = document->Load(page, "zip://pages/start.html",
                                     [&](const std::string& url) -> std::optional<std::vector<unsigned char>> {
                                       const auto found = storage.find(url);
                                       if (found == storage.end()) return std::nullopt;
                                       return found->second;
                                     });
  if (!loaded) return 0;
  const int height = document->Layout(400);
  document->Layout(37);
  const auto elements = document->Select(document->Root(), "*");
  // The first elements are enough: each text costs its subtree, and a page may hold many.
  for (std::size_t i = 0; i < elements.size() && i < 256; ++i) {
    const Panekit::Engine::ElementId element = elements[i];
    (void)document->Location(element);
    (void)document->Text(element);
  }
  document->Layout(400);
  document->Draw(painter, 0, 0, Panekit::Engine::ElementRect{0, 0, 400, height > 0 ? height : 1});
  return 0;
}
