/*
 * Writes a chosen set of pages to a new file by copying the whole source to the target, deleting
 * the other pages from the loaded copy and saving it over the same path. Run does this in order on
 * the worker, while GetProgress and Cancel may be called from another thread. The two save
 * contexts link them: they carry the cancel into the saves and supply the progress within a stage.
 */
#include "main/document/pages/extract_pages.h"

#include <algorithm>
#include <cmath>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "main/document/files/file_password_hand_over.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

namespace {

using ExtractChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using ExtractPropertyEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

constexpr float kExtractCopied = 25.0f, kPagesDeleted = 50.0f, kWritten = 100.0f, kPerSaveStep = 5.0f;

}  // namespace

// The source is held by reference and must outlive the job. The pages are zero-based indices used
// as a set: 3, 1, 3 gives pages 1 and 3 once each, in source order.
ExtractPages::ExtractPages(PDFDocument& source, std::vector<unsigned> pages, std::filesystem::path target,
                           DocumentMaker make)
    : source_(source), pages_(std::move(pages)), target_(std::move(target)), make_(std::move(make)) {}

ExtractPages::~ExtractPages() { Wait(); }

void ExtractPages::Start() {
  Wait();
  thread_ = std::thread([this] { Run(); });
}

void ExtractPages::Wait() {
  if (thread_.joinable()) thread_.join();
}

Core::SaveContext& ExtractPages::CurrentSave() const {
  return const_cast<Core::SaveContext&>(finalSaveStarted_.load() ? finalSave_ : copySave_);
}

void ExtractPages::SetProgress(float value) {
  {
    // The lock ends before the event fires, because an observer that calls GetProgress in reply
    // would lock the same non-recursive mutex again.
    const std::lock_guard hold(lock_);
    stageValue_ = value;
    lastSaveStep_ = CurrentSave().GetStep();
  }
  ProgressModel::Fire(ExtractChangeEvent(this));
}

int ExtractPages::GetProgress() const {
  const std::lock_guard hold(lock_);
  const Core::SaveContext& save = CurrentSave();
  // A save progress of 40 adds 2. With the stage at 50 and a new step just seen, the answer is 50
  // + 5 + 2 = 57; steps passed between two calls count as one.
  const float saveShare = static_cast<float>(save.GetProgress()) * 0.5f / 10.0f;
  if (save.GetStep() != lastSaveStep_) {
    stageValue_ += kPerSaveStep;
    lastSaveStep_ = save.GetStep();
  }
  return static_cast<int>(std::min(stageValue_ + saveShare, kWritten));
}

bool ExtractPages::Cancel() {
  if (done_.load() || cancelled_.load()) return false;
  cancelled_.store(true);
  // The saves test their own contexts.
  copySave_.Cancel();
  // Cancelled even if it has not begun, since Run tests the flag just once, before the copy; a
  // later cancel has to reach the final save through its context.
  finalSave_.Cancel();
  Future::Fire(ExtractPropertyEvent(this, PropertyCancelled));
  return true;
}

bool ExtractPages::CopySource(Core::SaveContext& context) {
  if (source_.IsModified()) {
    return source_.SaveTo(target_, false, context) == Core::Document::kSaved;
  }
  // An unmodified source needs no writing out, so its file is copied, which moves the progress to
  // 25 in one go; a save advances by its own steps.
  if (!source_.CopyFileTo(target_)) return false;
  SetProgress(kExtractCopied);
  return true;
}

bool ExtractPages::Run() {
  if (done_.load()) return false;
  try {
    const Core::DocumentAuthorInfo author{Common::GetCurrentUserName(), Common::kProductNameW, L""};
    SetProgress(0.0f);
    if (!cancelled_.load() && CopySource(copySave_)) {
      std::unique_ptr<Core::Document> copy = make_();
      copy->SetAuthorInfo(author);
      if (copy->Load(target_)) {
        // From the last page down, so that the indices still to test stay valid.
        for (int index = copy->GetPageCount() - 1; index >= 0; --index)
          if (std::find(pages_.begin(), pages_.end(), static_cast<unsigned>(index)) == pages_.end())
            copy->DeletePage(index);
        SetProgress(kPagesDeleted);
        // Set before the save begins, so that GetProgress reads the second context from here on.
        finalSaveStarted_.store(true);
        succeeded_.store(copy->Save(target_, false, finalSave_) == Core::Document::kSaved);
        // The new file keeps its source's protection; its opening needs no second question.
        if (auto* pdf = dynamic_cast<PDFDocument*>(copy.get()); pdf && succeeded_.load())
          FilePasswordHandOver::Hand(target_, pdf->KnownPasswords());
        SetProgress(kWritten);
      }
    }
  } catch (const std::exception&) {
    succeeded_.store(false);
  }
  // Comes after the outcome is stored, so whoever sees the job done also reads its final success
  // value.
  done_.store(true);
  Future::Fire(ExtractPropertyEvent(this, PropertyDone));
  return true;
}

}  // namespace Documents
