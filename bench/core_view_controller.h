#pragma once
// The controller that hands a view the engine's pages of an opened document, for the benchmarks
// that drive a real view over a real file.

#include <memory>
#include <utility>

#include "main/view/pages/core_document_pages.h"
#include "main/view/pages/view_document.h"

namespace BenchView {

class CoreController : public View::ViewDocumentController {
 public:
  explicit CoreController(std::shared_ptr<View::CoreDocumentPages> pages) : pages_(std::move(pages)) {}
  View::ViewDocument* GetViewDocument() override { return pages_.get(); }

 private:
  std::shared_ptr<View::CoreDocumentPages> pages_;
};

}  // namespace BenchView
