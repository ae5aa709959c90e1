#pragma once
// A command-line document over the whole engine, whose page renderer has `workers` workers (0: one
// per processor).

#include <memory>
#include <string>
#include <utility>

#include "core/document/document/document_services.h"
#include "core/engine/engine_services.h"
#include "core/page/render/page_renderer.h"
#include "tools/kelo-bench/command_line_document.h"

namespace KeloBench {

class EngineDocument : public CommandLineDocument {
 public:
  explicit EngineDocument(std::wstring password, unsigned workers = 0)
      : CommandLineDocument(std::move(password), Services(workers)) {}

 private:
  static Core::DocumentServices Services(unsigned workers) {
    Core::DocumentServices services = Core::EngineServices();
    services.createPageRenderer = [workers](Core::Document& document) {
      return std::unique_ptr<Core::IPageRenderer>(std::make_unique<Core::PageRenderer>(document.GetPDFFile(), workers));
    };
    return services;
  }
};

}  // namespace KeloBench
