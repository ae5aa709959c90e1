#pragma once
// A document for the printing tests, opened with what drawing its pages needs: colour spaces,
// graphics states, XObjects, simple fonts and the page support.

#include <filesystem>
#include <memory>

#include "testing/drawing_services.h"
#include "testing/open_document.h"

namespace PrintTest {

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(KeloTest::DrawingServices());
  document->Load(path);
  return document;
}

}  // namespace PrintTest
