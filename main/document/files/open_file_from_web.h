#pragma once
// Opening a document from a web address: it is downloaded under the progress dialog into a new
// folder of its own (in this user's private temporary folder), under the name the address ends
// in, and opened as a temporary document titled by that name. GUI thread only.

#include <filesystem>
#include <memory>
#include <string>

namespace Documents {

class DocumentController;
class FileOpenManager;

// Whether the text, as a whole, is a web address.
bool IsWebAddress(const std::wstring& text);

// A new, empty folder for one download; empty when it cannot be made.
std::wstring CreateDownloadFolder();

// The file to download `address` into: a new folder (made here) joined with the name after the
// address's last slash, a query left out ("download" where the address names no usable file).
std::wstring GetDownloadPathForUrl(const std::wstring& address);

// Downloads and opens `address`; null when nothing opened (a failed or refused download has told
// the user, and its folder is gone). `folder` gets the download's folder, which the caller removes
// when the document closes. The file-open manager's errors pass through.
std::shared_ptr<DocumentController> OpenFileFromWeb(const std::wstring& address, FileOpenManager& files,
                                                    std::filesystem::path* folder = nullptr);

}  // namespace Documents
