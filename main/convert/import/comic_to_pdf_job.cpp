#include "main/convert/import/comic_to_pdf_job.h"

#include <memory>
#include <utility>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/write/save_context.h"
#include "core/page/copy/first_page_image.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "main/convert/import/cb_document.h"
#include "main/convert/import/image_file_xobject.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Converter::Import {

namespace fs = std::filesystem;

namespace {

// The template and the book made from it: nobody to ask for a password, so an encrypted
// template does not load.
class NewDocument : public Core::Document {
 public:
  NewDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return !IsEncrypted(); }
};

}  // namespace

ComicToPdfJob::ComicToPdfJob(fs::path source, fs::path target, fs::path templatePath, fs::path temporaryFolder)
    : source_(std::move(source)),
      target_(std::move(target)),
      template_(std::move(templatePath)),
      temporary_(std::move(temporaryFolder)),
      pageText_(Dialogs::DialogText(L"IDS_PAGE_", L"Page ")),
      ofText_(Dialogs::DialogText(L"IDS_OF", L" of ")) {}

ComicToPdfJob::~ComicToPdfJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void ComicToPdfJob::Start() {
  thread_ = std::jthread([this] { Run(); });
}

int ComicToPdfJob::GetProgress() const {
  const int count = memberCount_.load();
  if (count <= 0) return 0;
  return static_cast<int>(static_cast<float>(pagesDone_.load()) / static_cast<float>(count) * 100.0f);
}

std::wstring ComicToPdfJob::GetText() const {
  const int count = memberCount_.load();
  if (count < 0) return {};
  return pageText_ + std::to_wstring(pagesDone_.load()) + L" " + ofText_ + L" " + std::to_wstring(count) + L" - ";
}

bool ComicToPdfJob::Cancel() {
  cancelled_ = true;
  {
    std::lock_guard lock(saveLock_);
    if (save_ != nullptr) save_->Cancel();
  }
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  return true;
}

bool ComicToPdfJob::Finish(bool result) {
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
  return result;
}

bool ComicToPdfJob::Run() {
  converted_ = false;
  done_ = false;
  pagesDone_ = 0;
  CBDocument book = ReadComicBookArchive(source_, temporary_, &cancelled_);
  if (IsCancelled()) return Finish(false);
  if (book.error != ArchiveReader::Error::None) {
    error_ = book.error;
    return Finish(false);
  }
  memberCount_ = static_cast<int>(book.pages.size());
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));

  try {
    NewDocument blank;
    NewDocument document;
    if (!blank.Load(template_) || !document.Load(template_)) return Finish(false);
    bool first = true;
    for (auto page = book.pages.rbegin(); page != book.pages.rend(); ++page) {
      // Each new page goes in front while the members are walked backwards: the pages end in
      // ascending order, followed by the template's own later pages.
      if (!first) {
        Core::InsertPageContext context(-1);
        document.InsertPages(blank, -1, {0}, context);
      }
      first = false;
      if (const auto image = ImageFileXObject::Load(page->file)) {
        // A book's page is opaque: a member's alpha channel is left out.
        image->SetSoftMask(nullptr);
        Core::FillFirstPageWithXObject(document, image);
        // The page is written into the file's objects at once and let go, so that the book holds
        // one decoded image at a time instead of all of them until the save.
        if (auto* first = dynamic_cast<Core::Page*>(document.GetPage(0))) {
          first->SaveContent();
          first->Unload();
        }
      }
      ++pagesDone_;
      ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
      if (IsCancelled()) return Finish(false);
    }
    document.SetAuthorInfo({Common::GetCurrentUserName(), Common::kProductNameW, {}});
    Core::SaveContext context;
    {
      std::lock_guard lock(saveLock_);
      if (IsCancelled()) return Finish(false);
      save_ = &context;
    }
    std::uint32_t saved = 1;
    try {
      saved = document.Save(target_, false, context);
    } catch (...) {
      Core::LogCaught("main/convert", "a comic book's PDF was not saved");
      saved = 1;
    }
    {
      std::lock_guard lock(saveLock_);
      save_ = nullptr;
    }
    // A save the cancel reached wrote nothing; one it came too late for stays, but the import
    // still answers false, as asked.
    if (IsCancelled()) return Finish(false);
    converted_ = saved == 0;
  } catch (...) {
    // A template that does not load, a page that cannot be built.
    Core::LogCaught("main/convert", "a comic book was not converted");
    return Finish(false);
  }
  return Finish(true);
}

}  // namespace Converter::Import
