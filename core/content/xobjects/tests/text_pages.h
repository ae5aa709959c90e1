#pragma once
// Pages of text for the tests: content parsed with the text tests' font as /F1 (one byte per code,
// width 0.5, a space 0.25, ascent 0.75, descent -0.25, a box per glyph from the baseline to the
// ascent), and forms to draw in it.

#include <memory>
#include <string>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"

namespace Core::XObjectTest {

class TextPages {
 public:
  TextPages() {
    ResourceFactories factories;
    factories[ERK_Font] = [this](Repository&, const PDFObject&, const PDFObjectReference*) { return font_; };
    store_ = std::make_shared<Repository>(nullptr, factories);
    resources_ = std::make_unique<PageRepository>(store_);
    PDFObjectDictionary dictionary;
    auto fonts = std::make_unique<PDFObjectDictionary>();
    fonts->Set("F1", std::make_unique<PDFObjectDictionary>());
    dictionary.Set("Font", std::move(fonts));
    resources_->LoadResources(&dictionary);
  }

  // The font every page's F1 is (its space width, say, set before parsing).
  TextTest::TestFont& Font() { return *font_; }

  std::unique_ptr<PageElementSequence> Parse(const std::string& content) {
    auto sequence = std::make_unique<PageElementSequence>();
    PDFObjectStream stream(content);
    ParseContentStream(*sequence, stream, *resources_);
    return sequence;
  }

  static std::shared_ptr<XObjectForm> Form(std::shared_ptr<PageElementSequence> content,
                                           const Math::Matrix& matrix = Math::Matrix()) {
    auto form = std::make_shared<XObjectForm>();
    form->SetContent(std::move(content));
    form->SetMatrix(matrix);
    return form;
  }

  // "Do" of the form under the transformation `ctm`.
  static void Draw(PageElementSequence& sequence, const std::shared_ptr<XObjectForm>& form,
                   const Math::Matrix& ctm = Math::Matrix()) {
    GraphicsStateParams params;
    params.matrix = ctm;
    sequence.Append(std::make_unique<RasterImage>("Fm", form, params));
  }

 private:
  std::shared_ptr<TextTest::TestFont> font_ = std::make_shared<TextTest::TestFont>();
  std::shared_ptr<Repository> store_;
  std::unique_ptr<PageRepository> resources_;
};

}  // namespace Core::XObjectTest
