/*
 * Splits a document on a worker thread: Run saves the source to a temporary file, loads that as
 * the working copy, then builds, saves and releases one part after another from it. Cancel sets an
 * atomic flag that Run reads after each part, while progress and completion reach listeners as
 * events fired by the running thread. The Replace All answer is kept in the manager, so it carries
 * over from part to part.
 */
#include "main/document/pages/split_document_manager.h"

#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "common/temp_files.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "core/page/render/insert_page_context.h"
#include "main/document/files/pdf_document.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

using SplitChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using SplitPropertyEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

// Print and high-quality print.
constexpr std::int32_t kPrintBits = 4 | 2048;

Core::DocumentAuthorInfo SplitAuthor() { return {Common::GetCurrentUserName(), Common::kProductNameW, L""}; }

}  // namespace

SplitDocumentManager::SplitDocumentManager(PDFDocument& source, std::filesystem::path folder, unsigned startNumber,
                                           std::vector<std::vector<unsigned>> parts, Services services)
    : source_(source),
      folder_(std::move(folder)),
      startNumber_(startNumber == 0 ? 1 : startNumber),
      parts_(std::move(parts)),
      services_(std::move(services)),
      title_(source.GetTitle()),
      wwf_(source.IsWwf()) {}

SplitDocumentManager::~SplitDocumentManager() {
  // The thread is joined first because it uses the members; the copy is released before its file
  // is removed, and the error code keeps a failed removal from throwing.
  Wait();
  workingCopy_.reset();
  std::error_code error;
  if (!workingFile_.empty()) std::filesystem::remove(workingFile_, error);
}

void SplitDocumentManager::Start() {
  // Assigning to a std::thread that is still joinable would call std::terminate, so an earlier run
  // is joined first.
  Wait();
  thread_ = std::thread([this] { Run(); });
}

void SplitDocumentManager::Wait() {
  if (thread_.joinable()) thread_.join();
}

int SplitDocumentManager::GetProgress() const {
  // An empty list gives 100 instead of dividing by zero. With 3 parts, 0.5 processed gives 16 and
  // 1.5 gives 50.
  if (parts_.empty()) return 100;
  return static_cast<int>(processed_.load() * 100.0f / static_cast<float>(parts_.size()));
}

bool SplitDocumentManager::Cancel() {
  if (done_.load() || cancelled_.load()) return false;
  cancelled_.store(true);
  Future::Fire(SplitPropertyEvent(this, PropertyCancelled));
  return true;
}

void SplitDocumentManager::AddProcessed(float parts) {
  processed_.store(processed_.load() + parts);
  ProgressModel::Fire(SplitChangeEvent(this));
}

std::wstring SplitDocumentManager::PartFileName(const std::wstring& title, unsigned number, bool wwf) {
  std::wstring safe;
  for (const wchar_t c : title)
    if (c != L'/' && c != L'\\' && c != L'\0') safe += c;
  // The separators must be gone before this step, since dropping them can join dots: "a./.b"
  // becomes "a..b", then "ab".
  for (std::size_t at; (at = safe.find(L"..")) != std::wstring::npos;) safe.erase(at, 2);
  return safe + L"_split" + std::to_wstring(number) + (wwf ? L".wwf" : L".pdf");
}

bool SplitDocumentManager::PrepareWorkingCopy() {
  if (!services_.makeDocument) return false;
  workingCopy_ = services_.makeDocument();
  // The name is stored before the save so that the destructor also removes what a failed save left
  // behind.
  workingFile_ = Core::PDFCore::MakeTempFileName("pdf");
  Core::SaveContext context;
  if (source_.SaveTo(workingFile_, false, context) != Core::Document::kSaved) return false;
  workingCopy_->SetAuthorInfo(SplitAuthor());
  return workingCopy_->Load(workingFile_);
}

void SplitDocumentManager::SavePart(PDFDocument& part, unsigned number) {
  std::filesystem::path path = folder_ / Platform::ToPath(PartFileName(title_, number, wwf_));
  ReplaceFilePrompt prompt(replaceAll_, wwf_ ? L"wwf" : L"pdf", services_.ask, services_.choose);
  if (!prompt.CheckTarget(path, true)) return;
  if (wwf_) {
    if (const auto security = part.GetPDFFile().GetCryptSystem()) {
      Core::CryptSystem::Settings settings = security->GetSettings();
      if (settings.GetOwnerPassword().empty()) settings.SetOwnerPassword(Common::NewUniqueName());
      // Clears both print bits and keeps the others: 2068 (2048 + 16 + 4) becomes 16.
      settings.SetPermissions(settings.GetPermissions() & ~kPrintBits);
      security->SetSettings(settings);
    }
    part.SetWwf(true);
  }
  part.SetAuthorInfo(SplitAuthor());
  Core::SaveContext context;
  if (part.Save(path, false, context) == Core::Document::kSaved) {
    anySaved_ = true;
    written_.push_back(path);
  }
}

void SplitDocumentManager::Run() {
  // An exception leaving a thread function ends the program, so one from preparing the copy or
  // making a document ends the loop here, and the code after the handler still runs.
  try {
    if (PrepareWorkingCopy()) {
      unsigned number = startNumber_;
      for (const std::vector<unsigned>& pages : parts_) {
        std::unique_ptr<PDFDocument> part = services_.makeDocument();
        bool made = false;
        try {
          made = part->Load(services_.emptyTemplate);
        } catch (const std::exception&) {
          made = false;
        }
        if (!made) {
          // A part whose template does not load uses up no number: starting at 3, if the second of
          // three fails, the other two get 3 and 4.
          AddProcessed(1.0f);
        } else {
          Core::InsertPageContext context(-1);
          const std::vector<int> list(pages.begin(), pages.end());
          try {
            // Insertion comes before the deletion: with a one-page template the position is 1 - 1
            // = 0, while an emptied document would give -1.
            part->InsertPages(*workingCopy_, part->GetPageCount() - 1, list, context);
            AddProcessed(0.5f);
            // The template's own page goes.
            part->DeletePage(0);
            SavePart(*part, number);
          } catch (const std::exception&) {
            AddProcessed(0.5f);
          }
          ++number;
          part.reset();
          AddProcessed(0.5f);
        }
        if (cancelled_.load()) break;
      }
    }
  } catch (const std::exception&) {
    // Nothing more is written.
  }
  if (anySaved_ && services_.openFolder) services_.openFolder(folder_);
  // The flag is set before the event so that a listener asking IsDone gets true.
  done_.store(true);
  Future::Fire(SplitPropertyEvent(this, PropertyDone));
}

}  // namespace Documents
