#pragma once
// What the tests of forms, soft masks and Type 3 fonts share: a document with every resource
// kind these draw through, and a page of it drawn as kelo-bench render draws it (on white, at
// the size pdftoppm -r D gives).

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document_services.h"
#include "core/fonts/base/font_repository.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"

namespace KeloTest {

// The fonts are the Type 3 fonts and whatever `fonts` makes of the other kinds (nothing: their
// text joins with the text layer).
inline Core::DocumentServices XObjectServices(Core::FontConstructors fonts = {}) {
  Core::DocumentServices services;
  services.createOptionalContent = Core::OCProperties::Factory();
  services.resourceFactories[Core::ERK_Properties] = Core::OCMembership::Factory();
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  Core::Type3FontResource::AddConstructor(fonts);
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(std::move(fonts)));
  Core::PageSupport::Install(services, {});
  return services;
}

// The page (from 0) drawn at `dpi` on white through the page's own geometry; `screen` draws it as
// the view's renderings are drawn (forms through their cached screen renderings). With
// `bandRows` the content is drawn once per band of that many rows, each writing only its rows, as
// the page renderer draws pages in bands.
inline std::shared_ptr<Graphics::Bitmap> DrawDocumentPage(Core::Document& document, int index, int dpi,
                                                          bool screen = false, int bandRows = 0) {
  auto& page = static_cast<Core::Page&>(*document.GetPage(index));
  const float zoom =
      static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
  const Math::Point size = page.GetRotatedSize();
  const int width = static_cast<int>(std::ceil(static_cast<double>(size.x) * zoom / 100.0 - 0.01));
  const int height = static_cast<int>(std::ceil(static_cast<double>(size.y) * zoom / 100.0 - 0.01));
  page.Load();
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   static_cast<float>(dpi), static_cast<float>(dpi));
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  const Math::MatrixElements m = page.GetPageToDeviceMatrix(zoom, 0.0f, true).GetElements();
  target->SetTransform(Graphics::Matrix(m.a, m.b, m.c, m.d, m.e, m.f));
  const bool cancel = false;
  const int band = bandRows > 0 ? bandRows : height;
  for (int top = 0; top < height; top += band) {
    if (bandRows > 0) target->SetWrittenRows(top, top + band);
    Core::Page::ContentLock content(page);
    Core::DrawContext context(target);
    context.SetScreen(screen);
    content.GetContent().Draw(context, cancel);
  }
  target->EndPaint();
  return bitmap;
}

}  // namespace KeloTest
