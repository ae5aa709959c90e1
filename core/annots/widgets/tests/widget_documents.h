#pragma once
// What the widget tests share: the form documents of the field tests, with fonts (simple and
// composite, as installed faces become), so that the widgets find the fonts their default
// appearance names and draw their text.

#include <filesystem>
#include <memory>
#include <string>

#include "core/annots/annotations/annotations_manager.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/page/page/page_support.h"

namespace WidgetTest {

inline Core::DocumentServices Services() {
  Core::FontConstructors fonts = Core::SimpleFontConstructors();
  Core::AddCompositeFontConstructors(fonts);
  Core::DocumentServices services = KeloTest::XObjectServices(std::move(fonts));
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  Core::PageSupport::Install(services, std::move(support));
  services.createForm = Core::AcroForm::Factory();
  return services;
}

// Null when the file does not open.
inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Services());
  if (!document->Load(path)) return nullptr;
  return document;
}

inline std::unique_ptr<KeloTest::OpenDocument> OpenBytes(const std::filesystem::path& path, const std::string& bytes) {
  KeloTest::WriteFile(path, bytes);
  return Open(path);
}

}  // namespace WidgetTest
