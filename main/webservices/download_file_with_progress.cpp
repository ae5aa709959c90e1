/*
 * Downloads a document under a modal progress dialog and decides whether the file that arrived may
 * be kept. DownloadFileWithProgress runs a DownloadWorker through RunWorkerWithProgressDialog and
 * reads its result after the thread has ended. It then judges the file by the server's media type,
 * its first bytes and its extension. A refused file is deleted, and a PDF under another extension
 * is renamed, which also changes the caller's path.
 */
#include "main/webservices/download_file_with_progress.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/webservices/download_worker.h"
#include "platform/wide_path.h"

namespace WebServices {

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// The media type without its parameters, lower-cased and trimmed.
std::string MediaType(const std::string& contentType) {
  // Without a semicolon find gives npos and the whole text is kept. "Application/PDF ; charset=x"
  // becomes "Application/PDF " here and "application/pdf" after trimming and lower-casing.
  std::string type = contentType.substr(0, contentType.find(';'));
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!type.empty() && blank(type.back())) type.pop_back();
  type.erase(type.begin(), std::find_if_not(type.begin(), type.end(), blank));
  std::transform(type.begin(), type.end(), type.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return type;
}

// Whether the file begins as every PDF does, whatever the server called it.
bool StartsAsPdf(const std::wstring& path) {
  char head[5] = {};
  std::FILE* file = std::fopen(Platform::ToPath(path).c_str(), "rb");
  if (!file) return false;
  const std::size_t read = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  // A file shorter than five bytes fails on the count before its content is compared.
  return read == sizeof head && std::string_view(head, sizeof head) == "%PDF-";
}

// The error code overload keeps a failed removal from throwing, which matters because the refusal
// also runs inside a catch block.
void RemoveQuietly(const std::wstring& path) {
  std::error_code ignored;
  std::filesystem::remove(Platform::ToPath(path), ignored);
}

}  // namespace

void RunWorkerWithProgressDialog(LoadWorkerBase& worker, Platform::Ui::Window* owner, const std::wstring& title) {
  ObserverGUI::Controls::ProgressDialog dialog(&worker, &worker, owner);
  dialog.SetText(title);
  // The worker is started from the dialog's action and not before DoModal, so its progress has a
  // window to go to.
  dialog.AddActionHandler([&worker] { worker.Start(); });
  dialog.DoModal();
  // The dialog may close before the thread ends, for example on a cancel. Waiting here lets
  // callers read the worker's results at once; the dialog is detached last, before it goes out of
  // scope while the worker lives on.
  worker.WaitForThread();
  dialog.Detach();
}

bool IsPdfOrWwfPath(const std::wstring& path) {
  const std::wstring extension = Lower(Platform::FromPath(Platform::ToPath(path).extension()));
  return extension == L".pdf" || extension == L".wwf";
}

void ReportOpenFromWebError(const std::wstring& url) {
  std::wstring text;
  try {
    text = (Common::LocalizationManager::MakeFormat(Dialogs::DialogText(
                L"IDS_OPEN_FILE_FROM_WEB_DOWNLOAD_ERROR",
                L"The \u00AB%1%\u00BB file has failed to download.\nPlease check your:\n- Internet connection;\n- "
                L"Check if the URL address is valid;\n- Firewall settings.")) %
            url)
               .str();
  } catch (const std::exception&) {
    // A translation with a broken placeholder shows nothing rather than throwing.
  }
  Message::Show(Common::kProductNameW, text, Message::Id::Ok, Message::Icon::Error, Dialogs::SkinDialog::MainWindow());
}

std::function<void()> MakeOpenFromWebFailureHandler(const std::wstring& url) {
  if (url.empty()) return {};
  return [url] { ReportOpenFromWebError(url); };
}

bool DownloadFileWithProgress(const std::string& url, std::wstring& path, bool checkContentType) {
  const std::wstring wideUrl = Common::Utf8ToWide(url);
  DownloadWorker worker(url, path, MakeOpenFromWebFailureHandler(wideUrl));
  RunWorkerWithProgressDialog(worker, Dialogs::SkinDialog::MainWindow(), Common::kProductNameW);
  // A failed transfer is reported through the handler given to the worker, so no second message is
  // shown here.
  if (!worker.GetResult()) return false;
  // From here the file has arrived; a false answer takes it away again.
  const auto refuse = [&] {
    RemoveQuietly(path);
    return false;
  };
  if (!checkContentType) return IsPdfOrWwfPath(path) || refuse();
  try {
    const std::string type = MediaType(worker.GetContentType());
    const bool pdfBody = StartsAsPdf(path);
    // With no type named and no PDF signature, only the extension is left to judge by: "a.wwf" is
    // kept, "a.html" is deleted.
    if (type.empty() && !pdfBody) return IsPdfOrWwfPath(path) || refuse();
    // Either sign of a PDF is enough. "text/html" with a body starting "%PDF-" passes, and so does
    // "application/pdf" with any body; "text/html" without the signature is reported and removed.
    if (type != "application/pdf" && !pdfBody) {
      ReportOpenFromWebError(wideUrl);
      return refuse();
    }
    // A ".wwf" path is kept as it is, even when the content is a PDF.
    if (IsPdfOrWwfPath(path)) return true;
    std::filesystem::path renamed = Platform::ToPath(path);
    renamed.replace_extension(".pdf");
    // A file of that name is not replaced: it is not ours.
    if (std::filesystem::exists(renamed)) return refuse();
    // `path` changes only after the rename has succeeded. If the rename throws, the catch block
    // still removes the download under its old name. "/tmp/get.php" ends as "/tmp/get.pdf".
    std::filesystem::rename(Platform::ToPath(path), renamed);
    path = Platform::FromPath(renamed);
    return true;
  } catch (const std::exception&) {
    return refuse();
  }
}

}  // namespace WebServices
