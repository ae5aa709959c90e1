#include "main/document/files/pdf_document.h"

#include "common/process/session.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/crypt/pdf_file_security.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/thumbnail_key.h"
#include "main/document/files/file_password_hand_over.h"
#include "platform/wide_path.h"

namespace Documents {

PDFDocument::PDFDocument(DocumentUi& ui, Core::DocumentServices services)
    : Core::Document(std::move(services)), ui_(ui) {}

bool PDFDocument::IsModified() const {
  if (viewRotation_ && viewRotation_() != 0) return true;
  return unsavedNew_ || modified_;
}

void PDFDocument::SetPathName(const std::filesystem::path& path) {
  pathName_ = path;
  if (!path.empty()) title_ = FileStem(path);
}

std::wstring PDFDocument::DisplayName() const {
  if (!pathName_.empty()) return FileStem(pathName_);
  if (!title_.empty()) return title_;
  return Dialogs::DialogTextById(61443, L"Untitled");
}

bool PDFDocument::RequestPassword() {
  // A file the program has just written for the user opens with the password given for its
  // source; taken whether needed or not, so that none stays behind.
  const auto handed = FilePasswordHandOver::Take(GetFilePath());
  const auto handler = GetPDFFile().GetSecurityHandler();
  if (!IsEncrypted() || !handler || handler->AuthenticateUser(L"")) return true;
  if (handed) {
    const auto opens = [&](const Core::SecretText& secret, bool owner) {
      if (secret.empty()) return false;
      std::wstring text(secret.begin(), secret.end());
      const bool right = owner ? handler->AuthenticateOwner(text) : handler->AuthenticateUser(text);
      Core::WipeString(text);
      return right;
    };
    if (opens(handed->owner, true)) {
      passwords_.owner = handed->owner;
      return true;
    }
    if (opens(handed->user, false)) {
      passwords_.user = handed->user;
      return true;
    }
  }
  const std::wstring prompt = FormatText(
      Dialogs::DialogText(L"IDS_DOC_PROTECTED_OPEN_PSWD", L"The document \"%1%\" is protected. Enter the password:"),
      Platform::FromPath(GetFilePath().filename()));
  // The prompt comes back until the right password or Cancel, saying that the last one was wrong.
  const std::wstring again =
      Dialogs::DialogText(L"IDS_INCORRECT_PASSWORD", L"The password you have entered is incorrect") + L"\n\n" + prompt;
  for (auto password = ui_.AskPassword(prompt); password; password = ui_.AskPassword(again)) {
    if (!handler->AuthenticateUser(*password)) {
      Core::WipeString(*password);
      continue;
    }
    // The permissions password opens a document too; then the open password stays unknown.
    (handler->AuthenticateOwner(*password) ? passwords_.owner : passwords_.user) = Core::MakeSecretText(*password);
    Core::WipeString(*password);
    return true;
  }
  return false;
}

bool PDFDocument::RequestOwnerPassword() {
  const auto handler = GetPDFFile().GetSecurityHandler();
  if (!IsEncrypted() || !handler || handler->AuthenticateOwner(L"")) return true;
  const std::wstring prompt =
      FormatText(Dialogs::DialogText(L"IDS_DOC_PROTECTED_OWNER_PSWD",
                                     L"\"%1%\" is protected by a permissions password. Enter the password:"),
                 Platform::FromPath(GetFilePath().filename()));
  const std::wstring again =
      Dialogs::DialogText(L"IDS_INCORRECT_PASSWORD", L"The password you have entered is incorrect") + L"\n\n" + prompt;
  for (auto password = ui_.AskPassword(prompt); password; password = ui_.AskPassword(again)) {
    const bool right = handler->AuthenticateOwner(*password);
    if (right) passwords_.owner = Core::MakeSecretText(*password);
    Core::WipeString(*password);
    if (right) return true;
  }
  return false;
}

namespace {

// The recent-documents picture is small: far less work than a page in the view may take.
const Core::DrawingWorkBudget::Limits kThumbnailWork{std::uint64_t{1} << 20, std::chrono::seconds(1)};

}  // namespace

bool PDFDocument::SaveThumbnail(const std::filesystem::path& folder, const std::wstring& path, bool force) {
  if (path.empty() || folder.empty() || !IsLoaded() || GetPageCount() == 0) return false;
  const std::filesystem::path file = folder / std::to_string(ThumbnailKey(path));
  std::error_code error;
  if (!force && std::filesystem::exists(file, error)) return false;
  const Math::Point size = GetPageSize(0);
  const ThumbnailSize fitted = FitThumbnail(size.x, size.y);
  if (fitted.width <= 0 || fitted.height <= 0) return false;
  try {
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(fitted.width, fitted.height),
                                                     Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFF);
    // Documents made without the engine's pages have nothing to draw: their picture stays white.
    if (auto* page = dynamic_cast<Core::Page*>(GetPage(0))) {
      // A page of very large content is parsed as it is drawn and never held whole. A page that
      // cannot be loaded gets a white picture, as it always did.
      page->DrawLoaded(
          [&] {
            // Drawn on the thread that opens and closes the document: a page that asks for hours
            // of drawing gets a picture of what a second drew, not a program that stops
            // answering. The second starts with the drawing, not with the reading of the page.
            const Core::DrawingWorkBudget work(kThumbnailWork);
            page->DrawPage(target, fitted.scale * 100.0f, 0.0f, Math::Matrix(), false, true, true);
          },
          true);
    }
    target->EndPaint();
    std::filesystem::create_directories(folder, error);
    bitmap->SaveToFile(Platform::FromPath(file), L"png");
  } catch (...) {
    // A picture for the recent-documents list is not worth a message, nor a failed close.
    Core::LogCaught("main/document", "the recent-documents picture was not made");
    return false;
  }
  return std::filesystem::exists(file, error);
}

namespace {

// Answers every question with Cancel: a protected file is not re-saved.
class SilentUi : public DocumentUi {
 public:
  void ShowMessage(const std::wstring&, unsigned) override {}
  int AskYesNoCancel(const std::wstring&) override { return kCancel; }
  std::optional<std::wstring> AskPassword(const std::wstring&) override { return std::nullopt; }
  std::optional<std::filesystem::path> AskOpenPath() override { return std::nullopt; }
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>&, const std::filesystem::path&,
                                        const std::wstring&, int) override {
    return std::nullopt;
  }
  void RunWithProgress(Core::SaveContext&, const std::wstring&, const std::function<void()>& job) override { job(); }
  void ShellOpen(const std::filesystem::path&) override {}
};

}  // namespace

void PDFDocument::ResaveFile(const std::filesystem::path& path) {
  try {
    SilentUi ui;
    PDFDocument document(ui);
    document.SetAuthorInfo({Common::GetCurrentUserName(), Common::kProductNameW, {}});
    if (!document.Load(path)) return;
    document.SetAuthorInfo({});
    Core::SaveContext context;
    document.Save(path, false, context);
  } catch (...) {
    // Started without a window: there is nobody to tell.
    Core::LogCaught("main/document", "a file was not saved again");
  }
}

std::wstring FileStem(const std::filesystem::path& path) { return Platform::FromPath(path.filename().stem()); }

std::wstring FileAndReason(const std::filesystem::path& path, const std::string& reason) {
  std::wstring text = L"\n\n" + Platform::FromPath(path);
  if (!reason.empty()) text += L"\n" + Common::Utf8ToWide(reason);
  return text;
}

std::wstring FormatText(std::wstring text, const std::wstring& argument) {
  for (std::size_t at = text.find(L"%1%"); at != std::wstring::npos; at = text.find(L"%1%", at + argument.size()))
    text.replace(at, 3, argument);
  return text;
}

}  // namespace Documents
