#pragma once
// A document's attachments pane: a row of four frameless buttons (Open, Save, Add, Delete) over a
// report of the attachments (file name, description, creation and modification dates, size in
// thousands of bytes). Open hands each selected attachment to the program or the desktop through
// a watched copy, Save writes copies into a chosen folder asking before each replacement, Add
// embeds chosen files and Delete removes the selected attachments, each as one undoable step; the
// description is edited in place and committed as one step when the edit ends (Escape restores
// it). The list is filled from the document's attachment manager and filled again after Add,
// Delete, undo and redo, and when a watched copy was taken back into the document (the manager
// reports that on its watcher's thread: the refill is posted to the GUI thread). The pane is a
// modeless dialog: Escape and Enter never close it. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/controls/attachments_pane_port.h"
#include "main/controls/edits/report_control.h"
#include "main/controls/edits/unborder_button.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/panes/attachments/attachment_edit.h"

namespace Core {
class Document;
class EmbeddedFileManager;
class PDFFileSpecification;
}  // namespace Core

namespace Documents {
class DocumentController;
}

namespace Panes {

class AttachmentPaneView : public Dialogs::SkinDialog, public Controls::AttachmentsPanePort {
 public:
  static constexpr int kTemplateId = 1600;
  static constexpr int kOpen = 1601, kSave = 1602, kAdd = 1603, kDelete = 1604, kList = 1607;
  enum Column { kIndexColumn, kNameColumn, kDescriptionColumn, kCreatedColumn, kModifiedColumn, kSizeColumn };
  // Operation kind of the permissions: changing attachments.
  static constexpr unsigned kModifyAttachments = Command::Permission::kModifyAttachments;
  static constexpr int kFrenchLanguage = 1;

  struct Services {
    // The loaded document; null while there is none (every operation then does nothing).
    std::function<Core::Document*()> document;
    // Marks the document modified.
    std::function<void()> markModified;
    std::function<bool(unsigned kind, bool report)> isAllowed;
    // Whether the refusal notice of a kind is still shown (not silenced).
    std::function<bool(unsigned kind)> isOffered;
    std::function<void(int command)> refresh;
    // Opens a document, or hands another file to the desktop after asking.
    std::function<void(const std::filesystem::path&)> openOrLaunch;
    std::function<std::wstring(const std::wstring& key)> text;
    std::function<std::wstring(int id)> textById;
    // The interface language's number.
    std::function<int()> language;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
    // Runs a task later on the GUI thread, from any thread.
    std::function<void(std::function<void()>)> post;
  };

  explicit AttachmentPaneView(Services services, Platform::Ui::Window* parent = nullptr);
  ~AttachmentPaneView() override;

  // The program's pane of a document: its attachments, history, permissions and the program's
  // texts; `openOrLaunch` opens what Open extracted.
  static std::shared_ptr<AttachmentPaneView> Program(const std::weak_ptr<Documents::DocumentController>& document,
                                                     std::function<void(const std::filesystem::path&)> openOrLaunch);

  Platform::Ui::Window* GetWindow() override { return this; }
  void Refill() override { Fill(); }

  void Fill();
  void Clear();
  void OpenSelected();
  void SaveSelected();
  void AddFiles();
  void DeleteSelected();
  void OnLanguageChanged();
  void UpdateDialogFont() override;

  // The attachment key of a report row; empty for none.
  std::wstring GetRowName(int row) const;
  // The keys of the selected rows, in the order they were selected.
  std::vector<std::wstring> SelectedKeys() const;
  Controls::ReportControl& Report() { return *report_; }
  AttachmentEdit& Editor() { return edit_; }
  Controls::UnborderButton& Button(int id);

  // Copies `source` into `folder` as `fileName`, asking before a replacement and after a failure;
  // false when the user stopped the save.
  bool SaveOne(const std::filesystem::path& folder, const std::filesystem::path& source, const std::wstring& fileName);

  // The size column's figure: thousands of bytes, at least 1.
  static std::int64_t ShownSize(std::int64_t bytes);

 protected:
  bool OnCommand(int id) override;
  void OnClose() override {}
  void OnSize(int width, int height) override;

 private:
  // Save, Undo and Redo follow a step the pane recorded.
  void RefreshAfterStep();
  void Initialize();
  void SetTexts();
  // Lists the files that the pages' file-attachment annotations embed beside the document's own.
  static void AddAnnotationFiles(Core::Document& document, Core::EmbeddedFileManager& manager);
  // What begins the key of a file an annotation attaches.
  static constexpr wchar_t kAnnotationKeyMark[] =
      L"\x1F"
      L"annotation ";
  void AddRow(const std::wstring& key, const Core::PDFFileSpecification& attachment, Core::Document& document);
  void OnRowClick(int row, int column);
  void OnEditEnd(const std::wstring& text, bool cancelled);
  // Watches the manager's signals (once per manager).
  void Connect(Core::EmbeddedFileManager& manager);
  void PostFill();
  Core::Document* GetDocument() const;
  std::optional<std::filesystem::path> ChooseFolder();
  bool AskReplace(const std::filesystem::path& path);
  std::optional<std::filesystem::path> AskSaveAs(const std::filesystem::path& path);
  bool AskAgain(const std::wstring& key);
  std::wstring Text(const std::wstring& key) const;

  Services services_;
  std::unique_ptr<Controls::ReportControl> report_;
  Controls::UnborderButton open_, save_, add_, delete_;
  AttachmentEdit edit_;
  int lastRow_ = -1;
  std::vector<std::wstring> rowNames_;
  // A save or delete is under way: a fill waits for its end.
  bool busy_ = false;
  bool fillPending_ = false;
  bool fillPosted_ = false;
  Core::EmbeddedFileManager* connected_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  boost::signals2::scoped_connection language_;
  boost::signals2::scoped_connection copyChanged_;
  boost::signals2::scoped_connection attachmentsChanged_;
};

}  // namespace Panes
