#pragma once
// The one controller of each open document: it loads and saves the document, keeps its
// permissions and the views that show it, sets the view a document opens in (layout, fitting,
// open action, reading direction, last viewed page) and runs a save on a worker thread under the
// progress dialog. Held through shared pointers; views keep weak ones. GUI thread only, except
// the save job, which runs while the GUI thread sits in the progress dialog.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/product_name.h"
#include "core/document/document/document_services.h"
#include "core/document/info/document_author_info.h"
#include "core/forms/script/field_event.h"
#include "core/forms/script/script_document_host.h"
#include "main/command/document_controller_port.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/controls/attachments_pane_port.h"
#include "main/controls/bookmarks_pane_port.h"
#include "main/controls/comments_list_pane_port.h"
#include "main/controls/layers_pane_port.h"
#include "main/controls/links_pane_port.h"
#include "main/controls/properties_pane_port.h"
#include "main/controls/signatures_pane_port.h"
#include "main/document/controller/document_exports.h"
#include "main/document/edits/annotation_edits.h"
#include "main/document/edits/document_events.h"
#include "main/document/edits/edited_document.h"
#include "main/document/edits/page_edits.h"

namespace JavaScript {
class DocumentScripts;
}
namespace Core {
class Document;
class FormField;
class SaveContext;
class WidgetAnnotation;
}  // namespace Core
namespace Math {
class Rectangle;
}
namespace Graphics {
class SmartBitmap;
}

namespace Documents {

class DocumentController;
class DocumentUi;
class ProgramScriptHost;

class DocumentViewLink;
class DocumentWindow;
class PDFDocument;

// What opening and saving read of the program around them; the defaults read the settings.
struct DocumentEnvironment {
  std::function<int()> layoutSetting;
  std::function<int()> fittingSetting;
  std::function<bool()> rightToLeft;
  // Whether a path is in the recent-file list (the last viewed page is kept only for those).
  std::function<bool(const std::wstring&)> isRecent;
  std::filesystem::path thumbnailsFolder;
  bool hidden = false;
  // Runs a task later on the GUI thread (a document is closed only once no call of it runs);
  // without it, nothing is closed.
  std::function<void(std::function<void()>)> post;
  // The page size of new documents in points; without it they keep their template's.
  std::function<Math::Point()> defaultPageSize;
  // What a document is made with; without it, the core's least services (no page pictures).
  std::function<Core::DocumentServices()> services;
  // Converts a file of another kind into a new PDF file at the target; false when it could not
  // (the caller reports it). Without it nothing converts.
  std::function<bool(const std::filesystem::path& source, const std::filesystem::path& target)> convertToPdf;
  // The export commands' conversions; without them those commands do nothing.
  DocumentExports exports;
  // Makes the document's properties pane; without it the document has none.
  std::function<std::shared_ptr<Controls::PropertiesPanePort>()> propertiesView;
  // Makes the document's bookmarks pane; without it the document has none.
  std::function<std::shared_ptr<Controls::BookmarksPanePort>(const std::weak_ptr<DocumentController>&)> bookmarksPane;
  // Makes the document's attachments pane; without it the document has none.
  std::function<std::shared_ptr<Controls::AttachmentsPanePort>(const std::weak_ptr<DocumentController>&)>
      attachmentsPane;
  // Make the document's comments list and links panes; without them the document has none.
  std::function<std::shared_ptr<Controls::CommentsListPanePort>(const std::weak_ptr<DocumentController>&)>
      commentsListPane;
  std::function<std::shared_ptr<Controls::LinksPanePort>(const std::weak_ptr<DocumentController>&)> linksPane;
  // Makes the document's signatures pane; without it the document has none.
  std::function<std::shared_ptr<Controls::SignaturesPanePort>(const std::weak_ptr<DocumentController>&)> signaturesPane;
  // Makes the document's layers pane; without it the document has none.
  std::function<std::shared_ptr<Controls::LayersPanePort>(const std::weak_ptr<DocumentController>&)> layersPane;
  // Where a remote go-to or a launch action opens its file: documents as documents, other files
  // by the desktop unless they could run code; the opened document, or null. Without it such
  // actions open nothing.
  std::function<std::shared_ptr<DocumentController>(const std::filesystem::path&)> openOrLaunch;
  // Places a stored signature as a new signature field's widget; without it every new signature
  // field is a plain one.
  std::function<std::shared_ptr<Core::WidgetAnnotation>(const std::filesystem::path& pdf, Core::Document& document,
                                                        Core::FormField& field, const Math::Rectangle& rect)>
      placeStoredSignature;
  // Opens the user's mail composer with the file attached; false when it cannot be started.
  // Without it, xdg-email (MailComposer).
  std::function<bool(const JavaScript::MailRequest&, const std::filesystem::path&)> composeMail;
  // Loads the command image `id` at `size` pixels (the program's drawn images); false, and no
  // picture, without it.
  std::function<bool(int id, int size, Graphics::SmartBitmap& picture)> loadIcon;

  static DocumentEnvironment Program();
};

// The commands reach the document (DocumentPort) and its controller (DocumentControllerPort)
// through it; the page edits change the document through it (EditedDocument) and it tells the
// document's observers, its views, what changed.
class DocumentController : public std::enable_shared_from_this<DocumentController>,
                           public Command::DocumentPort,
                           public Command::DocumentControllerPort,
                           public Edits::EditedDocument {
 public:
  static constexpr auto& kProduct = Common::kProductNameW;
  // Result of a save job whose core save raised; shown as the exception's text.
  static constexpr std::uint32_t kSaveRaised = 0x7FFFFFFF;

  static std::shared_ptr<DocumentController> Create(DocumentUi& ui, DocumentEnvironment environment);
  ~DocumentController() override;

  // The controller owns its document from here on.
  void SetDocument(std::unique_ptr<PDFDocument> document);
  PDFDocument* GetDocument() const { return document_.get(); }
  DocumentUi& Ui() { return ui_; }
  Command::DocumentPermissions& GetPermissions() override { return permissions_; }
  // The document's properties pane, made on the first request; null when the environment makes
  // none.
  std::shared_ptr<Controls::PropertiesPanePort> GetPropertiesView();
  // Empties the pane when it exists (after a save: the shown object may be gone).
  void ClearPropertiesView() override;
  // The document's bookmarks pane, made on the first request; null when the environment makes
  // none. It is attached again after the document is loaded and after every save, which builds
  // the outline anew.
  std::shared_ptr<Controls::BookmarksPanePort> GetBookmarksPaneView();
  // The document's attachments pane, made on the first request; null when the environment makes
  // none. It is filled again after the document is loaded and after every save.
  std::shared_ptr<Controls::AttachmentsPanePort> GetAttachmentView();
  // The document's comments list and links panes, made on the first request once the document is
  // loaded; null before that and when the environment makes none.
  std::shared_ptr<Controls::CommentsListPanePort> GetCommentsListView();
  std::shared_ptr<Controls::LinksPanePort> GetLinksView();
  // The document's signatures pane, made on the first request once the document is loaded; null
  // before that and when the environment makes none. Refreshing lists the fields again (nothing
  // while there is no pane).
  std::shared_ptr<Controls::SignaturesPanePort> GetSignaturesView();
  void RefreshSignaturesView() override;
  // The document's layers pane, made on the first request; null when the environment makes none.
  // It is built again after the document is loaded and after every save.
  std::shared_ptr<Controls::LayersPanePort> GetLayersView();
  const DocumentEnvironment& Environment() const { return environment_; }

  // Views of the document; the first one's rotation counts as a change of the document.
  void AddView(DocumentViewLink* view);
  void RemoveView(DocumentViewLink* view);
  void ForEachView(const std::function<void(DocumentViewLink&)>& call);

  // Loads the document from `path` and sets up its views. False after a shown message or a
  // cancelled password; raises OpenFileException when the file cannot be read as a PDF.
  bool Open(const std::filesystem::path& path, const Core::DocumentAuthorInfo& author);
  bool IsLoaded() const override;
  bool IsModified() const override;
  bool IsWwf() const override;
  void SaveAs(bool preselect) override { ShowSaveAs(true, preselect); }
  // Asks to save when modified; unless cancelled, the document closes (later, on the GUI thread).
  void CloseWithPrompt() override;
  // The environment's export conversions over the loaded document.
  bool ConvertToWord(const std::wstring& target, int page) override;
  bool ConvertToExcel(const std::wstring& target, int page) override;
  bool ConvertToHtml(const std::wstring& target, int page) override;
  bool ConvertToTxt(const std::wstring& target, int page) override;
  bool ExportImages(int page) override;
  // The print dialog and the job, unless the document refuses printing (after its notice); a
  // failed job is reported here.
  void Print() override;
  bool ChangeOpenPassword() override;
  bool ChangeSecuritySettings() override;
  // Whether the document may be sent now: one that is untitled or has unsaved changes is saved
  // first, when the user agrees.
  bool PrepareToSend();
  // The document's file in a new mail of the user's mail composer, with the request's addresses
  // and texts; nothing when it was not saved. A composer that cannot be started is reported.
  void SendByMail(const JavaScript::MailRequest& request);
  void Send() override { SendByMail({}); }
  // The document properties dialog; the document is modified when it wrote the information.
  void ShowProperties() override;

  // Writes the document to `path` (its own file when empty) under the progress dialog; with
  // `copy` the document stays bound to its file. Failures are reported here; true when written.
  bool Save(const std::filesystem::path& path, bool copy);
  // The write itself, on the save's worker thread: the core save's result code.
  std::uint32_t SaveJob(const std::filesystem::path& target, bool copy, Core::SaveContext& context);
  // The message of a failed save by its code, on the GUI thread after the job. False for a save
  // whose document must now close (its file is gone).
  // The message names `target` (when given) and the reason the core gave.
  bool ReportSaveResult(std::uint32_t code, bool copy, const std::filesystem::path& target = {});

  // The frame-side save operations. DoFileSave saves in place, or through Save As when the file
  // is read-only or gone; ShowSaveAs runs the Save As dialog (1 when something was saved).
  bool DoFileSave() override;
  bool SaveToPath(const std::filesystem::path& path, bool keepCurrentFile) { return Save(path, keepCurrentFile); }
  bool SaveDocumentAs(const std::filesystem::path& path, bool keepCurrentFile);
  int ShowSaveAs(bool allFormats, bool preselectOptimized);
  // The formats Save As offers (code to description) and the name it proposes.
  std::map<int, std::wstring> SaveAsFormats(bool allFormats) const;
  std::wstring SaveAsInitialName() const;
  // The save-changes question; true when closing may go on.
  bool SaveModified();
  // The document's window; it goes with the controller.
  std::unique_ptr<DocumentWindow> window;
  // Asked, after the messages, when a save lost the document's file: the document is closed.
  std::function<void()> closeDocument;

  // The changes of the document's page list and pages, each one undo step.
  Edits::PageEdits& GetPageEdits() { return pageEdits_; }
  // Where the document's annotation edits record their undo steps, after which every view hears
  // of them.
  const Edits::AnnotationEdits& GetAnnotationEdits() const { return annotationEdits_; }
  // The views that observe the document; a view adds itself and removes itself before it goes.
  Edits::DocumentEvents& Events() { return events_; }

  // EditedDocument: the selections of every view, the document marked modified (once loaded) and
  // the observers told, the refresh that tells them later while the controller lives, and the
  // progress dialog of the document's UI.
  Core::Document* GetEditedDocument() override;
  void ClearSelections() override;
  void NotifyPagesChanged(bool annotationsDropped) override;
  std::function<void()> AnnotationsRefresh(bool dropped) override;
  void RunWithProgress(ObserverGUI::ProgressModel& model, ObserverGUI::Future& future, const std::wstring& caption,
                       const std::function<void()>& job) override;
  // The annotations shown are out of date (an annotation edit, a form action changed fields, a
  // step was undone); with `dropped`, the views build their annotation objects again.
  void NotifyAnnotationsChanged(bool dropped) override;

  // Every page becomes `size` (points, MediaBox and CropBox from the origin), drawn anew; the
  // change is saved with the document but does not count as unsaved. Nothing for an empty size.
  void ApplyPageSize(const Math::Point& size);

  // The current page of the first view, kept for the next open of the same path.
  void SaveLastViewedPage();

  bool IsBusy() const { return busy_; }

  // The first view of the document; null without one.
  DocumentViewLink* GetFirstView() const { return FirstView(); }
  // A layer was switched: every page is drawn anew (the last picture stays until then) in every
  // view of the document, and the layers pane shows the new states.
  void OnOptionalContentChanged();
  // A layer was renamed: the layers pane is built again.
  void OnLayersRenamed();
  // Runs a script text of the document (a JavaScript action) in the document's script context,
  // started for it when the document has none yet; nothing when the program runs no scripts.
  // Errors are not shown.
  void RunScript(const std::wstring& text);
  // Between the two, the scripts run share one time budget, as one trigger's actions do; after a
  // stop the rest of them are not run.
  void BeginScriptChain();
  void EndScriptChain();
  // The user committed `text` to a form field: its keystroke and validate scripts decide, a taken
  // text is stored and the form calculated. Without the script engine the text is stored as it
  // is. Whether it was taken.
  bool CommitFieldText(const std::shared_ptr<Core::FormField>& field, const std::wstring& text);
  // Every field of the form's calculation order runs its calculate script, in that order; asked
  // for while a calculation runs, it is queued. Nothing without the script engine or a form.
  void Calculate();
  // A form-field event published to the document's scripts while `run` runs its actions; what
  // they answered. `holdsScript`: the actions hold a script (the engine is started for it).
  // Without the script engine the actions still run and the event is accepted.
  JavaScript::FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                               const JavaScript::FieldEvent& event, const std::function<void()>& run,
                                               bool holdsScript = false);

 private:
  DocumentController(DocumentUi& ui, DocumentEnvironment environment);
  void LoadDocument(const std::filesystem::path& path);
  void OnDocumentLoaded();
  // The document's script context, made (the engine started, the document-level scripts run) on
  // its first need; whether there is one.
  bool EnsureScripts();
  // The same, when a field of the form has scripts; a form without any needs no engine.
  bool EnsureFieldScripts();
  bool ApplyInitialView();
  bool ApplyOpenAction();
  void ApplyReadingDirection();
  void RestoreLastViewedPage();
  // The top-left or top-right corner of a page's crop box, in page space: where reading starts.
  // (The page's size is in device units and its origin need not be 0, so neither serves here.)
  Math::Point TopCorner(int index, bool right) const;
  DocumentViewLink* FirstView() const { return views_.empty() ? nullptr : views_.front(); }

  DocumentUi& ui_;
  DocumentEnvironment environment_;
  std::unique_ptr<PDFDocument> document_;
  Command::DocumentPermissions permissions_;
  std::vector<DocumentViewLink*> views_;
  std::atomic<bool> busy_{false};
  bool loadFailedQuietly_ = false;
  std::string saveError_;
  std::shared_ptr<Controls::PropertiesPanePort> propertiesView_;
  std::shared_ptr<Controls::BookmarksPanePort> bookmarksPane_;
  std::shared_ptr<Controls::AttachmentsPanePort> attachmentPane_;
  std::shared_ptr<Controls::CommentsListPanePort> commentsListPane_;
  std::shared_ptr<Controls::LinksPanePort> linksPane_;
  std::shared_ptr<Controls::SignaturesPanePort> signaturesPane_;
  std::shared_ptr<Controls::LayersPanePort> layersPane_;
  // After the document: the context goes before it.
  std::unique_ptr<ProgramScriptHost> scriptHost_;
  std::unique_ptr<JavaScript::DocumentScripts> scriptContext_;
  Edits::DocumentEvents events_;
  Edits::PageEdits pageEdits_{*this};
  Edits::AnnotationEdits annotationEdits_{*this};
};

}  // namespace Documents
