// The program's row painter over the machine's installed faces: characters the row face lacks
// come from an installed face that has them, never as its empty boxes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/fonts/system/glyph_text.h"
#include "core/fonts/system/interface_face_provider.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/solid_brush.h"
#include "main/controls/trees/tree_text_painter.h"

namespace tree_text_painter_test {
namespace {

constexpr std::uint32_t kInk = 0xFF000000u;
constexpr float kSize = 20.0f;

// The pixels of a white picture that `paint` draws on.
template <class Paint>
std::vector<std::uint32_t> Picture(Paint paint) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(400, 40), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  paint(target);
  EXPECT_TRUE(target.EndPaint());
  const Graphics::LockedData data = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 40; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(y) * data.stride);
    pixels.insert(pixels.end(), row, row + 400);
  }
  bitmap->Unlock();
  return pixels;
}

// Names in the row face alone draw as before; a name with ideographs draws them full width (an
// em each, where the row face's boxes are narrower) and not as the row face's boxes.
TEST(TreeTextPainterTest, CharactersTheRowFaceLacksComeFromAnInstalledFaceThatHasThem) {
  const auto rowFace = Core::InterfaceFaceProvider::Instance().GetFace(Controls::TreeTextPainter::kDefaultFace);
  if (!rowFace) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!Core::InterfaceFaceProvider::Instance().GetFaceCovering(U'報', Controls::TreeTextPainter::kDefaultFace))
    GTEST_SKIP() << "no installed face has CJK ideographs";
  const auto painter = Controls::TreeTextPainter::Program();
  Controls::TreeFont font;
  font.face = Controls::TreeTextPainter::kDefaultFace;
  font.size = kSize;
  struct Case {
    std::wstring before;
    int ideographs;  // of 報告書, which the row face lacks
    std::wstring after;
  };
  const Case cases[] = {
      {L"Café", 0, L".pdf"},
      {L"Документы", 0, L".pdf"},
      {L"", 3, L".pdf"},
      {L"Résumé ", 2, L""},
  };
  for (const Case& c : cases) {
    const std::wstring name = c.before + std::wstring(L"報告書").substr(0, c.ideographs) + c.after;
    SCOPED_TRACE(Common::WideToUtf8(name));
    const auto drawn = Picture([&](Graphics::RenderTarget& target) { painter->Draw(target, font, 2, 2, kInk, name); });
    const auto rowFaceOnly = Picture([&](Graphics::RenderTarget& target) {
      target.TranslateTransform(2, 2);
      Core::DrawGlyphText(target, std::make_shared<Graphics::SolidBrush>(kInk), rowFace, kSize, name);
    });
    if (c.ideographs == 0) {
      EXPECT_TRUE(drawn == rowFaceOnly) << "the name is drawn otherwise than in the row face";
      continue;
    }
    EXPECT_TRUE(drawn != rowFaceOnly) << "the ideographs are drawn as the row face's boxes";
    const float ideographs = painter->Measure(font, name).width - painter->Measure(font, c.before).width -
                             painter->Measure(font, c.after).width;
    EXPECT_NEAR(ideographs, c.ideographs * kSize, 0.1f * kSize);
  }
}

}  // namespace
}  // namespace tree_text_painter_test
