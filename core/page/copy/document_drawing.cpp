// A page of the document drawn onto a target of the imaging library by its index: for printing,
// preview and export. Window handles have no form here; every caller hands over a render target.

#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"

namespace Core {

bool Document::Draw(int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                    const Math::Matrix& extra, bool content, bool annotations) {
  if (index < 0 || index >= GetPageCount()) {
    KELO_CORE_THROW(CRendering_Exception, GuiError::Rendering, "Core::Document::Draw",
                    "Page drawing to device context error");
  }
  auto* page = dynamic_cast<Page*>(GetPage(index));
  if (!page) return false;
  PDFFile::AccessGuard access(*file_);
  // Loaded here and now: a page waiting in the loader's queue is taken out of it.
  page->Load();
  page->DrawPage(target, zoom, angle, extra, true, content, annotations);
  return true;
}

bool Document::PagePixelCopy(int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                             const Math::Rectangle& visible, const Math::Point& origin) {
  if (index < 0 || index >= GetPageCount()) {
    KELO_CORE_THROW(CRendering_Exception, GuiError::Rendering, "Core::Document::PagePixelCopy",
                    "Page image bit-block transfer");
  }
  auto* page = dynamic_cast<Page*>(GetPage(index));
  if (!page || !target) return false;
  return page->Render(*target, zoom, angle, visible, origin, true);
}

}  // namespace Core
