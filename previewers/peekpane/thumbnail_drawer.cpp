#include "previewers/peekpane/thumbnail_drawer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

#include "common/math/matrix.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"

namespace Peekpane {

namespace {

// A document read with the empty password, without the threads a viewer's document runs.
class ThumbnailDocument : public Core::Document {
 public:
  ThumbnailDocument() : Core::Document(Services()) {}

  bool HandlerFound() const { return handlerFound_; }

 protected:
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    handlerFound_ = handler != nullptr;
    return handler && handler->AuthenticateUser(L"");
  }

 private:
  static Core::DocumentServices Services() {
    Core::DocumentServices services = Core::EngineServices();
    services.createPageLoader = nullptr;
    services.createPageRenderer = nullptr;
    services.createThumbRenderer = nullptr;
    services.createCaret = nullptr;
    return services;
  }

  bool handlerFound_ = false;
};

ThumbnailDrawer::Result Failure(ThumbnailDrawer::Status status, std::string reason) {
  ThumbnailDrawer::Result result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

ThumbnailDrawer::Result ThumbnailDrawer::Draw(const std::filesystem::path& file, int size) {
  if (size < 1 || size > kMaxSize) return Failure(Status::Undrawable, "the size is out of range");
  std::error_code error;
  // Only a file: a folder or a pipe (which could block the reading for good) is refused.
  if (!std::filesystem::is_regular_file(file, error)) return Failure(Status::Unreadable, "not a readable file");
  try {
    ThumbnailDocument document;
    if (!document.Load(file)) {
      if (!document.HandlerFound()) return Failure(Status::Unreadable, "the file's encryption cannot be read");
      return Failure(Status::PasswordNeeded, "a password is needed");
    }
    if (document.GetPageCount() < 1) return Failure(Status::Undrawable, "the document has no pages");
    auto& page = static_cast<Core::Page&>(*document.GetPage(0));
    const Math::Point extent = page.GetRotatedSize();
    const double longer = std::max(extent.x, extent.y);
    if (!(longer > 0)) return Failure(Status::Undrawable, "the page is empty");
    const double scale = size / longer;
    // The longer side is exactly `size`; the other is rounded up as pdftoppm rounds it.
    const auto side = [&](double length) {
      return length >= longer ? size : std::max(1, static_cast<int>(std::ceil(length * scale - 0.01)));
    };
    const Graphics::Size<int> pixels(side(extent.x), side(extent.y));
    auto picture = std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    picture->ColorFill(nullptr, 0xFFFFFFFFu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(picture, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    bool drawn = false;
    {
      // A page that would take longer is shown as far as it was drawn.
      const Core::DrawingWorkBudget work;
      // A page of very large content is parsed as it is drawn and never held whole.
      drawn = page.DrawLoaded(
          [&] { page.DrawPage(target, static_cast<float>(scale * 100.0), 0.0f, Math::Matrix(), false, true, true); },
          true);
    }
    if (!target->EndPaint() || !drawn) return Failure(Status::Undrawable, "the page could not be drawn");
    Result result;
    result.status = Status::Drawn;
    result.picture = std::move(picture);
    return result;
  } catch (const std::bad_alloc&) {
    return Failure(Status::Undrawable, "out of memory");
  } catch (const Core::CCore_Exception& failure) {
    return Failure(Status::Unreadable, failure.GetShortMessage());
  } catch (const std::exception& failure) {
    return Failure(Status::Unreadable, Core::CCore_Exception::ShortMessage(failure.what()));
  }
}

}  // namespace Peekpane
