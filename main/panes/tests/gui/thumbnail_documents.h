#pragma once
// Documents opened directly through the core for the thumbnail pane's tests, with the pages'
// loader, renderers and thumbnail thread, each behind a controller that shows it; small files
// whose pages are one solid colour each; and a main frame's services with one active document.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/patterns/pattern.h"
#include "core/content/shadings/shading.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/page/render/thumb_renderer.h"
#include "main/frame/windows/frame_services.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "main/view/pages/view_document.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace ThumbnailTest {

class CoreDocument : public View::ViewDocument, public View::ViewDocumentController {
 public:
  explicit CoreDocument(const std::filesystem::path& path) : document_(Services()) { document_.Load(path); }
  ~CoreDocument() override {
    if (auto* thumbnails = Thumbnails()) thumbnails->CancelAll();
  }

  Core::Document& Core() { return document_; }
  Core::ThumbRenderer* Thumbnails() { return dynamic_cast<Core::ThumbRenderer*>(document_.GetThumbRenderer()); }
  // Runs the GUI thread until the thumbnail thread has nothing left, then once more for its news.
  bool WaitForThumbnails() {
    const bool idle = KeloTest::WaitUntil([this] { return !Thumbnails()->IsRunning(); }, std::chrono::seconds(20));
    KeloTest::ProcessEvents();
    return idle;
  }

  View::ViewDocument* GetViewDocument() override { return this; }
  bool IsLoaded() const override { return document_.IsLoaded(); }
  int GetPageCount() const override { return document_.GetPageCount(); }
  // In view pixels at 100 %, 96 per inch as the core renders.
  Math::Point GetPageSize(int index) const override {
    if (!HasPage(index)) return {};
    const Core::PdfPage& leaf = document_.GetPage(index)->GetLeaf();
    const float scale = GetPixelsPerUnit(index);
    const Math::Point size(leaf.GetCropBox().GetWidth() * scale, leaf.GetCropBox().GetHeight() * scale);
    return ((leaf.GetRotate() % 180) + 180) % 180 == 90 ? Math::Point(size.y, size.x) : size;
  }
  float GetPixelsPerUnit(int index) const override {
    if (!HasPage(index)) return 1.0f;
    return document_.GetPage(index)->GetLeaf().GetUserUnit() * Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch;
  }
  Math::Rectangle GetCropBox(int) const override { return {}; }
  int GetPageRotate(int) const override { return 0; }
  bool HasPageLabels() const override { return false; }
  std::wstring GetPageLabel(int) const override { return {}; }
  std::string GetPageLayout() const override { return {}; }
  int FindPageByObject(const Core::PDFObjectReference&) const override { return -1; }
  void SetPageInView(int, bool) override {}
  bool IsPageModified(int) const override { return false; }
  std::uint32_t GetRenderedPixelCount(int) const override { return 0; }
  void ReleaseRenderings(int) override {}
  void UnloadPage(int) override {}
  void ReleasePage(int) override {}

 private:
  // Every resource kind the pages of the samples use, fonts included.
  static Core::DocumentServices Services() {
    Core::DocumentServices services;
    services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
    services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
    services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
    services.resourceFactories[Core::ERK_Shading] = Core::Shading::Factory();
    services.resourceFactories[Core::ERK_Pattern] = Core::Pattern::Factory();
    Core::FontConstructors fonts;
    Core::AddSimpleFontConstructors(fonts);
    Core::AddCompositeFontConstructors(fonts);
    Core::Type3FontResource::AddConstructor(fonts);
    services.resourceFactories[Core::ERK_Font] =
        Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(std::move(fonts)));
    Core::PageSupport::Install(services, {});
    return services;
  }

  mutable KeloTest::OpenDocument document_;
};

inline Panes::ThumbnailPane::Document PaneDocument(const std::shared_ptr<CoreDocument>& document) {
  return {document, document ? &document->Core() : nullptr};
}

// The program around a main frame, with one document active (or none).
class OneActiveDocument : public Frame::FrameServices {
 public:
  Panes::ThumbnailPane::Document ActivePaneDocument() override { return PaneDocument(active); }
  std::shared_ptr<CoreDocument> active;
};

// `pages` pages of 200 x 300 points, each filled with the colour (r g b, 0 to 1).
inline void WriteSolidPages(const std::filesystem::path& path, int pages, const std::string& rgb) {
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(4 + i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.AddStream(3, "", rgb + " rg 0 0 200 300 re f");
  for (int i = 0; i < pages; ++i)
    pdf.AddObject(4 + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents 3 0 R >>");
  pdf.AddXrefSection("/Size " + std::to_string(4 + pages) + " /Root 1 0 R");
  KeloTest::WriteFile(path, pdf.Bytes());
}

}  // namespace ThumbnailTest
