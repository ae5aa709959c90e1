/*
 * Builds the combined PDF by opening a template, appending pages row by row behind its own page,
 * then dropping that page and saving. Run drives the work on one thread: a row either hands over
 * its document's chosen pages or is converted first, and both ways meet in InsertPages, which also
 * deals with attachments. Stop and Close may come from other threads and reach Run through two
 * atomic flags, with a lock around the save context so that a running save can be cancelled.
 */
#include "main/convert/combine/combine_job.h"

#include <cctype>
#include <utility>

#include "core/document/document/document.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/write/save_context.h"
#include "core/page/render/insert_page_context.h"
#include "main/convert/combine/combine_work_folder.h"
#include "main/convert/import/new_pdf_document.h"
#include "platform/wide_path.h"

namespace Converter::Combine {

namespace fs = std::filesystem;

namespace {

// Compares the extension without regard to case, so "Scan.PDF" passes. The cast to unsigned char
// matters because tolower is undefined for negative char values.
bool IsPdf(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".pdf";
}

std::vector<std::uint32_t> AllPages(const Core::Document& document) {
  std::vector<std::uint32_t> pages;
  for (int page = 0; page < document.GetPageCount(); ++page) pages.push_back(static_cast<std::uint32_t>(page));
  return pages;
}

}  // namespace

CombineJob::CombineJob(std::vector<CombineRow> rows, bool convertAttachments, CombineJobPorts ports,
                       CombineWorkFolder& work)
    : rows_(std::move(rows)), convertAttachments_(convertAttachments), ports_(std::move(ports)), work_(work) {}

CombineJob::~CombineJob() = default;

// The flag is set before the lock is taken. SaveResult publishes its context under the same lock
// and then reads the flag, so either this call finds the context and cancels it, or the save sees
// the flag and never starts.
void CombineJob::Stop() {
  stop_ = true;
  std::lock_guard guard(saveLock_);
  if (save_) save_->Cancel();
}

void CombineJob::Close() {
  // Set ahead of Stop, so that a Run which ends because of the stop already finds it and reports
  // Closed rather than Failed.
  close_ = true;
  Stop();
}

CombineJob::Outcome CombineJob::Run() {
  auto result = std::make_unique<Import::NewPdfDocument>();
  bool done = false;
  if (result->LoadTemplate(ports_.templatePath)) {
    result->SetAuthorInfo(ports_.author);
    // A Stop that came while the last row was added is honoured too.
    done = CollectPages(*result) && !stop_.load() && !close_.load() && SaveResult(*result);
  }
  if (close_.load()) {
    // Closed as the save ended: the saved file opens nowhere, so it goes.
    std::error_code error;
    if (!resultPath_.empty()) fs::remove(resultPath_, error);
    resultPath_.clear();
    return Outcome::Closed;
  }
  if (!done) {
    resultPath_.clear();
    return Outcome::Failed;
  }
  if (ports_.progress) ports_.progress(100);
  return Outcome::Completed;
}

bool CombineJob::CollectPages(Core::Document& result) {
  const std::size_t count = rows_.size();
  bool added = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (stop_.load()) return false;
    // Four rows report 0, 25, 50 and 75; the 100 comes from Run once the save is done.
    if (ports_.progress) ports_.progress(static_cast<int>(i * 100 / count));
    const CombineRow& row = rows_[i];
    bool ok = false;
    try {
      ok = AddRow(result, row);
    } catch (...) {
      Core::LogCaught("main/convert", "a row was not combined");
    }
    if (ok) {
      added = true;
      continue;
    }
    const fs::path shown = row.HasDocument() ? row.document->GetFilePath() : row.path;
    const std::wstring name = shown.empty() ? row.name : Platform::FromPath(shown);
    // Without the port the first failed row ends the combine. The answer counts for the last row
    // too: a false there fails the job even when earlier rows were added.
    if (!ports_.askContinue || !ports_.askContinue(name, i + 1 == count)) return false;
  }
  // False when there are no rows or none could be added, which keeps a result holding just the
  // template page from being saved.
  return added;
}

bool CombineJob::AddRow(Core::Document& result, const CombineRow& row) {
  if (!row.HasDocument()) return !row.path.empty() && AddConvertedFile(result, row.path);
  const std::vector<std::uint32_t> pages = CombineFileList::RangePages(row);
  return !pages.empty() && AddDocumentPages(result, *row.document, pages, true);
}

bool CombineJob::AddDocumentPages(Core::Document& result, Core::Document& source,
                                  const std::vector<std::uint32_t>& pages, bool attachments) {
  // Asked of the original document, before any copy is made; a refusal adds nothing.
  if (ports_.ownerPassword && !ports_.ownerPassword(source)) return false;
  Core::Document* used = &source;
  if (ports_.isModified && ports_.isModified(source)) {
    // When the copy cannot be made, the pages come from the open document itself. Otherwise
    // `copied_` records the original and `keep_` owns the copy, since `used` is a bare pointer.
    if (std::shared_ptr<Core::Document> copy = SaveModifiedCopy(source)) {
      copied_.push_back(&source);
      used = copy.get();
      keep_.push_back(std::move(copy));
    }
  }
  return InsertPages(result, *used, pages, attachments);
}

std::shared_ptr<Core::Document> CombineJob::SaveModifiedCopy(Core::Document& open) {
  const fs::path copy = work_.NewFile(".pdf");
  if (copy.empty() || !ports_.load) return nullptr;
  // A context of its own: Stop cancels the result's save, never this one.
  Core::SaveContext context;
  bool written = false;
  try {
    written = open.SaveTo(copy, false, context) == 0;
  } catch (...) {
    Core::LogCaught("main/convert", "a changed document was not copied for a combine");
  }
  return written ? ports_.load(copy) : nullptr;
}

bool CombineJob::AddConvertedFile(Core::Document& result, const fs::path& path) {
  const fs::path target = work_.NewFile(".pdf");
  if (target.empty() || !ports_.convert || !ports_.convert(path, target) || !ports_.load) return false;
  std::shared_ptr<Core::Document> converted = ports_.load(target);
  if (!converted) return false;
  const bool inserted = InsertPages(result, *converted, AllPages(*converted), false);
  keep_.push_back(std::move(converted));
  return inserted;
}

bool CombineJob::InsertPages(Core::Document& result, Core::Document& source, const std::vector<std::uint32_t>& pages,
                             bool attachments) {
  std::vector<int> list(pages.begin(), pages.end());
  Core::InsertPageContext context(-1);
  // Appends: the index of the last page is the place to insert after, so with the template page
  // alone it is 0 and the first row lands behind it.
  if (!result.InsertPages(source, result.GetPageCount() - 1, list, context)) return false;
  if (attachments) {
    const std::vector<fs::path> files = ExtractAttachments(source);
    if (!files.empty()) {
      if (convertAttachments_) {
        // Attachments added as pages come back through InsertPages with `attachments` false, so an
        // attachment's own attachments are not followed.
        AddSupportedAttachments(result, files);
      } else {
        AttachFiles(result, files);
      }
    }
  }
  return true;
}

std::vector<fs::path> CombineJob::ExtractAttachments(Core::Document& source) {
  std::vector<fs::path> files;
  Core::EmbeddedFileManager* attachments = source.GetEmbeddedFileManager();
  if (!attachments) return files;
  for (const std::wstring& name : attachments->GetNames()) {
    // A folder each, so that attachments of one file name do not meet.
    const fs::path folder = work_.NewFolder();
    if (folder.empty()) continue;
    const fs::path written = attachments->SaveAs(name, folder);
    if (!written.empty()) files.push_back(written);
  }
  return files;
}

void CombineJob::AttachFiles(Core::Document& result, const std::vector<fs::path>& files) {
  Core::EmbeddedFileManager* attachments = result.GetEmbeddedFileManager();
  if (!attachments) return;
  for (const fs::path& file : files) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) continue;
    std::shared_ptr<Core::PDFFileSpecification> attachment = attachments->CreateAttachment(file);
    if (attachment) attachments->Add(attachments->MakeUniqueName(), std::move(attachment));
  }
}

void CombineJob::AddSupportedAttachments(Core::Document& result, const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    if (!CombineFileList::IsSupportedFile(file, ports_.office)) continue;
    try {
      if (!IsPdf(file)) {
        // The return value is dropped: a failed attachment neither asks the user nor changes the
        // row's outcome.
        AddConvertedFile(result, file);
      } else if (std::shared_ptr<Core::Document> document = ports_.load ? ports_.load(file) : nullptr) {
        AddDocumentPages(result, *document, AllPages(*document), false);
        keep_.push_back(std::move(document));
      }
    } catch (...) {
      // An attachment that does not convert is left out; the row still counts.
      Core::LogCaught("main/convert", "an attachment was not combined");
    }
  }
}

bool CombineJob::SaveResult(Core::Document& result) {
  // The template page can go only now, with other pages behind it, because InsertPages places each
  // batch after the current last page. A delete that throws is logged and the save goes on with
  // that page still in front.
  if (result.GetPageCount() > 1) {
    try {
      result.DeletePage(0);
    } catch (...) {
      Core::LogCaught("main/convert", "the template page stayed in a combine result");
    }
  }
  const fs::path target = ports_.resultName ? ports_.resultName() : fs::path();
  if (target.empty()) return false;
  auto context = std::make_shared<Core::SaveContext>();
  {
    std::lock_guard guard(saveLock_);
    save_ = context;
    if (stop_.load()) return false;
  }
  bool saved = false;
  try {
    result.SetAuthorInfo({});
    saved = result.Save(target, false, *context) == 0;
  } catch (...) {
    Core::LogCaught("main/convert", "a combine result was not saved");
  }
  if (saved && stop_.load()) {
    // Stopped as the save ended: nothing opens, and nothing is left behind.
    std::error_code error;
    fs::remove(target, error);
    return false;
  }
  if (saved) resultPath_ = target;
  return saved;
}

}  // namespace Converter::Combine
