#pragma once
// The document of a document window: the core document plus what the window needs of it: its
// title (the stem of its file name), its path, the modified state (a content change, a turned
// view, or a document the program made and never saved), and the open-password prompt, which
// asks until the right password or Cancel. GUI thread only, except the change hook.

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "core/document/document/document.h"
#include "main/dialogs/security/security_passwords.h"

namespace Documents {

class DocumentUi;

class PDFDocument : public Core::Document {
 public:
  explicit PDFDocument(DocumentUi& ui, Core::DocumentServices services = {});

  bool IsModified() const;
  void SetModifiedFlag(bool modified) { modified_ = modified; }
  bool IsUnsavedNew() const { return unsavedNew_; }
  void SetUnsavedNew(bool unsavedNew) { unsavedNew_ = unsavedNew; }
  // Opened from a ".wwf" file.
  bool IsWwf() const { return wwf_; }
  void SetWwf(bool wwf) { wwf_ = wwf; }

  const std::wstring& GetTitle() const { return title_; }
  void SetTitle(std::wstring title) { title_ = std::move(title); }
  const std::filesystem::path& GetPathName() const { return pathName_; }
  bool HasNoPath() const { return pathName_.empty(); }
  // The title becomes the file's stem.
  void SetPathName(const std::filesystem::path& path);
  // The name the save-changes question uses: the path's stem, else the title, else "Untitled".
  std::wstring DisplayName() const;

  // The rotation of the first view, asked by IsModified; none by default.
  void SetViewRotation(std::function<int()> rotation) { viewRotation_ = std::move(rotation); }

  void OnModified() override { modified_ = true; }

  // True when the document has no permissions password or the user typed it (asked until the
  // right one or Cancel); the password then counts as known.
  bool RequestOwnerPassword();
  // The passwords of the protection as far as this session knows them; the security dialogs
  // read and set them.
  Dialogs::SecurityPasswords& KnownPasswords() { return passwords_; }

  // Draws page 1 fitted into 200 x 150 on white and writes it as a PNG named after the path's
  // key (thumbnail_key.h) into `folder`; unless `force`, an existing picture stays. False when
  // nothing was written (no path, no folder, no page, or the drawing or writing failed).
  bool SaveThumbnail(const std::filesystem::path& folder, const std::wstring& path, bool force);

  // Loads the file and saves it to the same path, with the current user as author and the
  // product as creator; no window exists, so nothing is asked or shown and failures are dropped.
  static void ResaveFile(const std::filesystem::path& path);

 protected:
  bool RequestPassword() override;

 private:
  DocumentUi& ui_;
  std::atomic<bool> modified_{false};
  std::atomic<bool> unsavedNew_{false};
  bool wwf_ = false;
  std::wstring title_;
  std::filesystem::path pathName_;
  std::function<int()> viewRotation_;
  Dialogs::SecurityPasswords passwords_;
};

// The last element of a path without its extension.
std::wstring FileStem(const std::filesystem::path& path);
// "%1%" of a text replaced by `argument`.
std::wstring FormatText(std::wstring text, const std::wstring& argument);
// What a message about a file adds to its text: a blank line, the file's path, and on the next
// line the system's reason when there is one.
std::wstring FileAndReason(const std::filesystem::path& path, const std::string& reason);

}  // namespace Documents
