/*
 * Adapts the core's comparison job to the interface the compare commands use. Create loads the
 * template into a result document and builds the job around it, Start looks up the two core
 * documents and launches the job, and the other calls forward to that job. An object serves one
 * comparison: once a start has succeeded, another is refused.
 */
#include "main/commands/compare/core_document_comparison.h"

#include <cstdint>

#include "main/convert/import/new_pdf_document.h"
#include "main/document/controller/document_controller.h"
#include "main/document/files/pdf_document.h"

namespace Commands {

namespace {

// A port of another class, or a null one, gives null through the dynamic_cast.
Core::Document* ControllerDocument(Command::DocumentPort* port) {
  auto* controller = dynamic_cast<Documents::DocumentController*>(port);
  return controller ? controller->GetDocument() : nullptr;
}

}  // namespace

std::unique_ptr<CoreDocumentComparison> CoreDocumentComparison::Create(const std::filesystem::path& templatePath,
                                                                       const Core::DocumentAuthorInfo& author,
                                                                       DocumentOf documentOf) {
  // Plain new, since make_unique cannot reach the private constructor.
  std::unique_ptr<CoreDocumentComparison> comparison(new CoreDocumentComparison());
  comparison->documentOf_ = documentOf ? std::move(documentOf) : DocumentOf(&ControllerDocument);
  comparison->result_ = std::make_unique<Converter::Import::NewPdfDocument>();
  if (!comparison->result_->LoadTemplate(templatePath)) return nullptr;
  comparison->job_ = std::make_unique<Core::CompareDocuments>(*comparison->result_, author);
  return comparison;
}

CoreDocumentComparison::~CoreDocumentComparison() {
  // The worker ends before the result it writes into goes.
  job_.reset();
}

Core::Thread& CoreDocumentComparison::Worker() { return *job_; }

bool CoreDocumentComparison::Start(Platform::Event& ready, const CompareRequest& request) {
  Core::Document* first = documentOf_(request.first);
  Core::Document* second = documentOf_(request.second);
  // Failing here leaves started_ false, so a later call with two valid documents can still start
  // the job.
  if (!first || !second || started_) return false;
  started_ =
      job_->Start(ready, *first, request.firstStart, request.firstEnd, *second, request.secondStart, request.secondEnd);
  return started_;
}

float CoreDocumentComparison::GetProgress() const { return job_->GetProgress(); }

int CoreDocumentComparison::GetResult() const {
  // A job that never started has not compared anything.
  if (!started_) return -1;
  // The signed cast turns an exit code of 0xFFFFFFFF into -1, the value callers test for.
  return static_cast<std::int32_t>(job_->GetExitCode());
}

std::filesystem::path CoreDocumentComparison::GetResultPath() const { return job_->GetResultPath(); }

std::wstring CoreDocumentComparison::GetResultTitle() const { return job_->GetResultTitle(); }

void CoreDocumentComparison::DiscardResult() { job_->DeleteResultFile(); }

}  // namespace Commands
