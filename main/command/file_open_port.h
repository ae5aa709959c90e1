#pragma once
// What the commands use of the file-open manager.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Command {

// File-kind flag to its localised label, in flag order: the type filter of a file dialog.
using FileFilterMap = std::map<int, std::wstring>;

class FileOpenPort {
 public:
  virtual ~FileOpenPort() = default;
  // Shows the open-file dialog with the filter and opens the chosen file; false on cancel.
  virtual bool OpenWithDialog(const FileFilterMap& filters) = 0;
  // The open-from-the-web dialog: the address typed, or nothing on cancel.
  virtual std::optional<std::wstring> AskWebAddress() = 0;
  // Downloads and opens the address as a temporary document; false when nothing opened.
  virtual bool OpenFileFromWeb(const std::wstring& address) = 0;
  // Opens a file as the open dialog's choice would; false when nothing opened.
  virtual bool OpenPath(const std::filesystem::path&) { return false; }
  // Opens a private file made for the user as a new, unsaved document titled `title`, a space and
  // its running number; the file is removed when the document closes. False when nothing opened
  // (the file is then the caller's).
  virtual bool OpenAsTemporary(const std::filesystem::path&, const std::wstring& /*title*/) { return false; }
  // Opens a PDF file as a new, unsaved document under `title`; false when nothing opened.
  virtual bool OpenAs(const std::filesystem::path& /*path*/, const std::wstring& /*title*/) { return false; }
  // `base`, a space and the running number of documents named after it (from 1); the number is
  // used up only with `commit`.
  virtual std::wstring NextDocumentName(const std::wstring& base, bool /*commit*/) { return base + L" 1"; }
};

}  // namespace Command
