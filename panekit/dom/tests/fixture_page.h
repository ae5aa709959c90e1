#pragma once
// The fixture page of the DOM and engine tests (tables, nested lists, a tree widget, frame holders,
// localised texts and a media-variable block), loaded headless through a recording painter.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "panekit/engine/html_document.h"
#include "panekit/engine/tests/recording_painter.h"

namespace PanekitTest {

inline std::filesystem::path FixturePagePath() {
  return std::filesystem::path(KELO_SOURCE_DIR) / "panekit/dom/tests/data/fixture_page.html";
}

inline std::string FixturePageText() {
  std::ifstream in(FixturePagePath(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The painter measures for the document, so it must outlive it: both live here.
struct FixturePage {
  RecordingPainter painter;
  std::shared_ptr<Panekit::Engine::HtmlDocument> document = Panekit::Engine::MakeHtmlDocument(painter);

  explicit FixturePage(int width = 400) {
    document->Load(FixturePageText(), "file:///fixture/page.html", {});
    document->Layout(width);
  }
  Panekit::Engine::ElementId One(const std::string& selector) const {
    const auto found = document->Select(document->Root(), selector);
    return found.empty() ? Panekit::Engine::kNoElement : found.front();
  }
};

}  // namespace PanekitTest
