#pragma once
// Transfers under the modal progress dialog, and the download of a document from the web.

#include <functional>
#include <string>

#include "main/webservices/load_worker_base.h"
#include "platform/ui/window.h"

// Runs the progress dialog over the worker (owned by `owner`, captioned `title`), starts the
// worker once the dialog's window exists, and returns when the dialog has closed and the
// worker's thread has ended.
namespace WebServices {

void RunWorkerWithProgressDialog(LoadWorkerBase& worker, Platform::Ui::Window* owner, const std::wstring& title);

// Downloads `url` into `path` under the progress dialog over the main window. With
// `checkContentType`, a server that names a type must name "application/pdf" (parameters such as
// a character set aside), else the download error is shown; a PDF that arrived under a path of
// another extension is renamed to end in ".pdf" and `path` follows it. Without the check, true
// only for a ".pdf" or ".wwf" path. On false no downloaded file is left at the path; a failed
// transfer has shown the download error once, a cancelled one nothing.
bool DownloadFileWithProgress(const std::string& url, std::wstring& path, bool checkContentType);

// Whether the path's extension is ".pdf" or ".wwf" in any case.
bool IsPdfOrWwfPath(const std::wstring& path);

// The download error naming `url`: "The «url» file has failed to download..." over the main window.
void ReportOpenFromWebError(const std::wstring& url);
// A handler that reports the download error for `url`; empty for an empty url.
std::function<void()> MakeOpenFromWebFailureHandler(const std::wstring& url);

}  // namespace WebServices
