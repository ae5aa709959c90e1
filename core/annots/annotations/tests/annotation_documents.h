#pragma once
// What the annotation tests share: a document whose pages hold an annotation manager and whose
// repository makes forms, images and memberships, opened from bytes made in the test.

#include <filesystem>
#include <memory>
#include <string>

#include "core/annots/annotations/annotations_manager.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/whole_file.h"

namespace AnnotationTest {

inline Core::DocumentServices Services() {
  Core::DocumentServices services = KeloTest::XObjectServices();
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  Core::PageSupport::Install(services, std::move(support));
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

inline Core::Page& PageOf(Core::Document& document, int index) {
  return static_cast<Core::Page&>(*document.GetPage(index));
}

// The page's manager, its annotations read.
inline Core::AnnotationsManager& ManagerOf(Core::Document& document, int index) {
  Core::Page& page = PageOf(document, index);
  page.LoadAnnotations();
  return dynamic_cast<Core::AnnotationsManager&>(page.GetAnnotations());
}

inline bool Save(Core::Document& document, const std::filesystem::path& path) {
  Core::SaveContext context;
  return document.Save(path, false, context) == Core::Document::kSaved;
}

}  // namespace AnnotationTest
