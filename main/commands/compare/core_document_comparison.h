#pragma once
// The comparison of two open documents by the core's comparison job, into a result document
// loaded from the empty template that lives as long as the comparison.

#include <filesystem>
#include <functional>
#include <memory>

#include "core/analysis/compare/compare_documents.h"
#include "main/commands/compare/compare_port.h"

namespace Converter::Import {
class NewPdfDocument;
}

namespace Commands {

class CoreDocumentComparison : public DocumentComparison {
 public:
  // The core document behind a document of the request; null when there is none.
  using DocumentOf = std::function<Core::Document*(Command::DocumentPort*)>;

  // Null when the template does not load. Without `documentOf`, a document of the request is
  // the document of its controller.
  static std::unique_ptr<CoreDocumentComparison> Create(const std::filesystem::path& templatePath,
                                                        const Core::DocumentAuthorInfo& author,
                                                        DocumentOf documentOf = {});
  ~CoreDocumentComparison() override;

  Core::Thread& Worker() override;
  bool Start(Platform::Event& ready, const CompareRequest& request) override;
  float GetProgress() const override;
  int GetResult() const override;
  std::filesystem::path GetResultPath() const override;
  std::wstring GetResultTitle() const override;
  void DiscardResult() override;

 private:
  CoreDocumentComparison() = default;

  DocumentOf documentOf_;
  // The job refers to the result: it goes first.
  std::unique_ptr<Converter::Import::NewPdfDocument> result_;
  std::unique_ptr<Core::CompareDocuments> job_;
  bool started_ = false;
};

}  // namespace Commands
