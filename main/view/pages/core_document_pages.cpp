#include "main/view/pages/core_document_pages.h"

#include <vector>

#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"

namespace View {

namespace {

// Tells a view's notification what the renderer does; the notification may be gone meanwhile.
class RenderCallback : public Core::IPageRenderingCallback {
 public:
  explicit RenderCallback(std::weak_ptr<PageRenderingNotification> notification)
      : notification_(std::move(notification)) {}
  void BeginRendering() override {
    if (const auto notification = notification_.lock()) notification->OnRenderStarted();
  }
  void EndRendering() override {
    if (const auto notification = notification_.lock()) notification->OnRenderFinished();
  }
  bool Expired() const { return notification_.expired(); }

 private:
  std::weak_ptr<PageRenderingNotification> notification_;
};

class CoreViewPage : public ViewPage {
 public:
  CoreViewPage(Core::Page& page, CoreDocumentPages::RenderCallbacks& callbacks) : page_(page), callbacks_(callbacks) {}
  void RequestRender(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
                     std::shared_ptr<PageRenderingNotification> notification) override;
  void Render(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
              const Math::Point& origin) override {
    page_.Render(target, zoom, rotation, visible, origin, true);
  }
  bool IsLoaded() const override { return page_.IsLoaded(); }

 private:
  Core::Page& page_;
  CoreDocumentPages::RenderCallbacks& callbacks_;
};

}  // namespace

class CoreDocumentPages::RenderCallbacks {
 public:
  Core::IPageRenderingCallback* For(const std::shared_ptr<PageRenderingNotification>& notification) {
    if (!notification) return nullptr;
    const std::lock_guard hold(lock_);
    auto& callback = callbacks_[notification.get()];
    // A new notification at a dead one's address gets its own callback; the old one stays, as
    // the renderer may still hold it.
    if (callback && callback->Expired()) retired_.push_back(std::move(callback));
    if (!callback) callback = std::make_unique<RenderCallback>(notification);
    return callback.get();
  }

 private:
  std::mutex lock_;
  std::map<const PageRenderingNotification*, std::unique_ptr<RenderCallback>> callbacks_;
  std::vector<std::unique_ptr<RenderCallback>> retired_;
};

void CoreViewPage::RequestRender(Graphics::RenderTarget& target, float zoom, float rotation,
                                 const Math::Rectangle& visible,
                                 std::shared_ptr<PageRenderingNotification> notification) {
  page_.RequestRender(target, zoom, rotation, visible, callbacks_.For(notification));
}

CoreDocumentPages::CoreDocumentPages(Core::Document& document, std::function<bool()> busy)
    : document_(document), busy_(std::move(busy)), callbacks_(std::make_unique<RenderCallbacks>()) {}

CoreDocumentPages::~CoreDocumentPages() {
  // No worker may call a callback of ours once we are gone.
  if (Core::IPageRenderer* renderer = document_.GetPageRenderer()) renderer->Stop();
}

Core::Page* CoreDocumentPages::CorePage(int index) const {
  if (!HasPage(index)) return nullptr;
  return dynamic_cast<Core::Page*>(document_.GetPage(index));
}

bool CoreDocumentPages::IsLoaded() const { return document_.IsLoaded(); }

int CoreDocumentPages::GetPageCount() const { return document_.IsLoaded() ? document_.GetPageCount() : 0; }

Math::Point CoreDocumentPages::GetPageSize(int index) const {
  if (!HasPage(index)) return {};
  const float scale = GetPixelsPerUnit(index);
  const Math::Rectangle& crop = document_.GetPage(index)->GetLeaf().GetCropBox();
  const Math::Point size(crop.GetWidth() * scale, crop.GetHeight() * scale);
  return GetPageRotate(index) % 180 == 90 ? Math::Point(size.y, size.x) : size;
}

// As the core renders: 96 pixels per inch at 100 %, so the view and the core share one zoom.
float CoreDocumentPages::GetPixelsPerUnit(int index) const {
  if (!HasPage(index)) return 1.0f;
  return document_.GetPage(index)->GetLeaf().GetUserUnit() * Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch;
}

Math::Rectangle CoreDocumentPages::GetCropBox(int index) const {
  return HasPage(index) ? document_.GetPage(index)->GetLeaf().GetCropBox() : Math::Rectangle();
}

int CoreDocumentPages::GetPageRotate(int index) const {
  return HasPage(index) ? ((document_.GetPage(index)->GetLeaf().GetRotate() % 360) + 360) % 360 : 0;
}

bool CoreDocumentPages::HasPageLabels() const {
  const Core::PDFPageLabels* labels = document_.GetPageLabels();
  return labels && labels->HasLabels();
}

std::wstring CoreDocumentPages::GetPageLabel(int index) const {
  if (!HasPage(index) || !HasPageLabels()) return {};
  return document_.GetPageLabels()->GetLabel(index + 1);
}

std::string CoreDocumentPages::GetPageLayout() const {
  const auto root = document_.GetRoot();
  return root ? root->GetPageLayout() : std::string();
}

int CoreDocumentPages::FindPageByObject(const Core::PDFObjectReference& page) const {
  return document_.GetPageNumberByObject(page);
}

bool CoreDocumentPages::IsPageModified(int index) const {
  return HasPage(index) && document_.GetPage(index)->IsModified();
}

std::uint32_t CoreDocumentPages::GetRenderedPixelCount(int index) const {
  const Core::Page* page = CorePage(index);
  return page ? static_cast<std::uint32_t>(page->GetRenderingBytes() / 4) : 0;
}

void CoreDocumentPages::ReleaseRenderings(int index) {
  if (Core::Page* page = CorePage(index)) page->DropRenderings();
}

void CoreDocumentPages::UnloadPage(int index) {
  if (Core::Page* page = CorePage(index)) page->Unload(true);
}

void CoreDocumentPages::WithdrawRendering(int index) {
  Core::Page* page = CorePage(index);
  if (!page) return;
  if (auto* renderer = dynamic_cast<Core::PageRenderer*>(document_.GetPageRenderer())) renderer->Withdraw(*page);
}

std::shared_ptr<ViewPage> CoreDocumentPages::GetPage(int index) {
  Core::Page* page = CorePage(index);
  return page ? std::make_shared<CoreViewPage>(*page, *callbacks_) : nullptr;
}

}  // namespace View
