#pragma once
// Shadings loaded from a small file, and a render target to ask them for brushes.
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/shadings/tests/shading_pages.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"

namespace ShadingPages {

// A file of shading objects (numbered from 5 on) open as a document.
class ShadingFile {
 public:
  explicit ShadingFile(const std::vector<std::string>& objects)
      : path_(folder_ / "objects.pdf"), document_(Services()) {
    Core::PDFCore::Initialize({}, "", L"");
    KeloTest::WriteFile(path_, PagePdf(100, 100, "<< >>", "", objects));
    loaded_ = document_.Load(path_);
  }
  bool IsLoaded() const { return loaded_; }
  Core::Repository& Store() { return *document_.GetRepository(); }
  std::shared_ptr<Core::Repository> SharedStore() { return document_.GetRepository(); }

  // The shared resource of object 5 + index through the kind's factory.
  template <class T>
  std::shared_ptr<T> Get(int index, std::int32_t kind = Core::ERK_Shading) {
    const Core::PDFObjectReference reference(5 + index, 0);
    return std::dynamic_pointer_cast<T>(Store().GetResource(kind, &reference));
  }
  // A new resource loaded from object 5 + index directly, so that load errors reach the caller.
  template <class T>
  void LoadInto(T& resource, int index) {
    const Core::PDFObjectReference reference(5 + index, 0);
    resource.Load(&reference, &Store());
  }

 private:
  KeloTest::ScratchFolder folder_;
  std::filesystem::path path_;
  KeloTest::OpenDocument document_;
  bool loaded_ = false;
};

// A context on a fresh 64 x 64 target with the transform.
inline Core::DrawContext TargetWith(const Graphics::Matrix& transform) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(64, 64), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->SetTransform(transform);
  return Core::DrawContext(target);
}

}  // namespace ShadingPages
