#pragma once
// The document view of a document window, bound to the document's controller: the view paints
// the document's pages through the core renderer, the controller sets it up through
// DocumentViewLink, and the commands reach it through the view's role ports. The view keeps its own
// window; the child frame shows it on loan. GUI thread only.

#include <memory>

#include "core/text/text_position.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_document_files_port.h"
#include "main/command/view_document_port.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_pages_port.h"
#include "main/command/view_signatures_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/edits/document_observer.h"
#include "main/view/window/document_view.h"

namespace Core {
class CCaret;
class LinkAnnotation;
class Document;
class PDFAction;
class PDFActionHide;
class PDFActionLaunch;
class PDFActionImportData;
class PDFActionResetForm;
class PDFActionSetOCGState;
class PDFActionSubmitForm;
class PDFFileSpecification;
}  // namespace Core
namespace View {
class CoreDocumentPages;
}
namespace Annots {
class GUIAnnotation;
class GUIAnnotationsManager;
class GUISignatureWidgetAnnotation;
class PopupNoteStore;
class ViewAnnotationManagers;
}  // namespace Annots
namespace Tools {
class EditTools;
}
namespace Tools {
class EditTools;
}

namespace Documents {

class DocumentController;

// namespace Core

// namespace Annots

class DocumentViewBinding : public DocumentViewLink,
                            public Command::ViewToolsPort,
                            public Command::ViewNavigationPort,
                            public Command::ViewZoomPort,
                            public Command::ViewImagesPort,
                            public Command::ViewEditPort,
                            public Command::ViewTextPort,
                            public Command::ViewCommentsPort,
                            public Command::ViewPagesPort,
                            public Command::ViewSignaturesPort,
                            public Command::ViewDocumentFilesPort,
                            public Command::ViewDocumentPort,
                            public Edits::DocumentObserver {
 public:
  // Adds itself to the controller's views; `host` is what the view asks of the program.
  DocumentViewBinding(const std::shared_ptr<DocumentController>& controller, std::shared_ptr<View::ViewHost> host);
  ~DocumentViewBinding() override;
  DocumentViewBinding(const DocumentViewBinding&) = delete;
  DocumentViewBinding& operator=(const DocumentViewBinding&) = delete;

  View::DocumentView& GetView() { return *view_; }
  // Selects an on-screen annotation as the edit tool's click does; active (shown in the
  // properties pane) under the edit tool when the document may be changed, for the kinds that
  // show properties there.
  void SelectAnnotation(const std::shared_ptr<Annots::GUIAnnotation>& annotation, int page);
  // Frames a form field's on-screen widget on the page (0-based) and shows it in the properties
  // pane, whatever the tool: the signatures pane picks a field this way.
  void SelectWidget(const std::shared_ptr<Annots::GUIAnnotation>& widget, int page);
  // The view's window became the active document window or stopped being it: the note windows
  // of its comments show only while it is.
  void SetAnnotationsActive(bool active);
  // The view's note windows; null until a pop-up was first opened.
  Annots::PopupNoteStore* GetNoteWindows() const;
  Annots::ViewAnnotationManagers& GetAnnotationManagers() { return *annotations_; }
  // What the view draws: its controller's side (null while the document is not loaded) and the
  // core document, for the panes that show the same document.
  std::shared_ptr<View::ViewDocumentController> GetViewSource() const;

  // DocumentViewLink.
  int GetLayout() const override { return view_->GetLayout(); }
  void SetLayout(int layout) override { view_->SetLayout(layout); }
  void SetFitting(int fitting, bool relayout) override { view_->SetFitting(fitting, relayout); }
  void ShowPagePoint(int index, const Math::Point& point) override { view_->ShowPagePoint(index, point, false); }
  int GetCurrentPage() const override { return view_->GetCurrentPage(); }
  int GetRotation() const override { return view_->GetRotation(); }
  void ClearSelection() override { view_->ClearSelection(); }
  void Relayout() override;
  // Go-to and named actions move the view, remote go-tos and launches open their file as the
  // program opens files, web addresses open, hide actions show or hide fields, layer actions
  // switch layers, reset-form actions reset the form's fields, submit-form actions send them
  // (once the user has confirmed the host) and import-data actions fill them from a file the
  // user picks; the other kinds have nothing to do here.
  void RunActions(const std::vector<std::shared_ptr<Core::PDFAction>>& actions) override;
  void PickDestination(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool added)> ended) override;
  // The event-action dialog over `actions` under `caption`, a destination picked in this view.
  // Each change tells `changedOwner` (may be empty) and marks the document modified.
  void EditActions(const std::shared_ptr<Core::PDFActionTree>& actions, const std::wstring& caption,
                   std::function<void()> changedOwner);
  bool AskSaveRotation() override;

  // The commands' roles of the view, each in its own file (document_view_binding_<role>.cpp);
  // some also serve DocumentViewLink's members that scripts use (GoToPage, GetZoom,
  // SetZoomFactor, InvalidateAnnotations).

  // ViewDocumentPort.
  Command::DocumentPort* GetDocument() override;
  Command::DocumentControllerPort* GetDocumentController() override;
  Core::Document* GetCoreDocument() const override;

  // ViewToolsPort.
  int GetTool() const override;
  void SetTool(int tool) override;
  void SwitchTool(bool on, int tool) override;
  bool IsSearching() const override;
  void EndFieldEditing() override;
  void CommitTabOrder() override;
  bool HasTabOrderFields() const override;
  void OrderTabsAutomatically() override;
  bool IsMessageBarShown() const override;
  void SetMessageBarShown(bool shown) override;

  // ViewNavigationPort.
  bool IsAtFirstPage() const override;
  bool IsAtLastPage() const override;
  int GetCentralPage() const override;
  int GetPageCount() const override;
  std::vector<int> GetShownPages() const override;
  void PrevPage() override;
  void NextPage() override;
  void GoToPage(int page) override;
  void UpdateCaret() override;
  void UpdateTransformer() override;
  void InvalidateAnnotations() override;
  void Invalidate() override;

  // ViewZoomPort (GetLayout and SetLayout above, shared with DocumentViewLink).
  float GetZoom() const override;
  float GetMinZoom() const override;
  float GetMaxZoom() const override;
  void SetZoomFactor(float zoom) override;
  void ZoomIn() override;
  void ZoomOut() override;
  int GetFitting() const override;
  void SetFitting(int fitting) override;
  bool IsFullScreen() const override;
  void SetFullScreen(bool on) override;
  void RotateLeft() override;
  void RotateRight() override;

  // ViewImagesPort.
  unsigned GetTransformerKind() const override;
  int GetTransformerPage() const override;
  bool IsTransformerSelected() const override;
  bool IsVectorImageSelected() const override;
  std::optional<float> GetSelectedImageResolution() const override;
  const Core::RasterImage* GetSelectedRasterImage() const override;
  bool ChangeImageResolution(float dpi) override;
  bool StartCrop() override;
  void FinishCrop() override;
  void DeleteSelectedElement() override;
  bool CopySelectedImage() override;
  void InsertImageFile(const std::filesystem::path& path) override;
  bool CanReorder(bool front) const override;
  void BringToFront() override;
  void SendToBack() override;
  bool IsMultiSelectionEmpty() const override;

  // ViewEditPort.
  bool CanCopy() const override;
  bool CanCut() const override;
  bool CanPaste() const override;
  int GetClipboardKind() const override;
  void Copy() override;
  void Cut() override;
  void Paste(bool atPopupPoint) override;
  void PasteFromClipboard() override;
  bool CanUndo() const override;
  bool CanRedo() const override;
  void Undo() override;
  void Redo() override;
  void CopyTextAsTable() override;
  void AddNoteAtLastRightClick() override;
  void AddTextAtLastRightClick() override;
  void AddBookmarkAtLastRightClick() override;
  bool AddLinkAtLastRightClick() override;

  // ViewTextPort.
  std::optional<std::array<bool, 4>> GetFontFamilyStyles(const Core::FontFamily& family) const override;
  bool HasTextSelection() const override;
  void ApplyTextProperties(const Core::FontAttributes& attributes) override;
  std::optional<std::array<bool, 4>> GetSelectionFontStyles() const override;
  void ChangeFontSize(bool grow) override;
  bool HasMultiSelection() const override;
  bool IsCaretPlaced() const override;
  void SelectCaretBlockText() override;
  bool SelectText(int first, int last, bool report) override;
  bool SelectFieldText() override;
  void DeselectText() override;
  void QuickFind(const std::wstring& text, bool backwards) override;
  void SetQuickFindNewSearch(bool newSearch) override;
  bool CanMergeTextBlocks() const override;
  void MergeTextBlocks() override;
  bool CanSplitTextBlock() const override;
  void SplitTextBlock() override;
  Core::CCaret* GetLoadedCaret() override;
  void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) override;

  // ViewCommentsPort.
  bool AreCommentsHidden() const override;
  void SetCommentsHidden(bool hidden) override;
  bool ApplyTextMarkup(int kind) override;
  void SetMarkupColor(std::uint32_t color, int kind) override;
  void FinishPencil() override;
  void SetPencilColor(std::uint32_t color) override;
  void ToggleSelectedCommentPopup(int family) override;
  void DeleteSelectedComment(int family) override;
  std::optional<SelectedStamp> GetSelectedStamp() const override;
  bool CanLinkSelection() const override;
  bool LinkSelection() override;
  void SetLineEndings(const std::string& first, const std::string& second) override;
  void SetShapeKind(const std::wstring& kind) override;

  // ViewSignaturesPort.
  void ValidateSelectedSignature() override;
  void ViewSignedVersion() override;
  std::optional<SignedVersion> WriteSignedVersion() override;
  void DeleteSelectedSignature() override;
  void ShowSignatureProperties() override;
  void SetSignatureImagePath(const std::filesystem::path& pdf) override;
  std::shared_ptr<Core::FormField> GetSelectedSignatureFormField() const override;
  std::optional<bool> IsFramedFieldLocked() const override;

  // ViewPagesPort: the changes go through the document's page edits, which tell every view.
  void DeletePages(const std::vector<unsigned>& pages) override;
  void MovePages(const std::vector<unsigned>& pages, int target) override;
  bool RotatePages(const std::vector<unsigned>& pages, int angle) override;
  void SetPageBackground(const std::vector<unsigned>& pages, std::uint32_t color) override;
  bool PageHasBackground(unsigned page) override;
  // One page at once, more on a worker under the progress dialog.
  void ApplyPageSize(const std::vector<unsigned>& pages, float width, float height) override;
  bool CanSetUpPages() const override { return true; }
  bool ApplyPageMargins(const std::vector<unsigned>& pages, const Margins& margins) override;
  int GetPageRotation(int page) const override;
  std::array<float, 2> GetPageSize(unsigned page) const override;
  void InsertPageNumbers(const std::vector<unsigned>& pages, const Command::PageNumberSettings& settings) override;
  int RemovePageNumbers(const std::vector<unsigned>& pages) override;
  void InsertPages(const std::shared_ptr<Core::Document>& source, int position, const std::vector<unsigned>& pages,
                   bool adjust) override;
  bool IsPageModified(unsigned page) const override;
  // A header or footer made is told to every view of the document, as a page edit is.
  bool HasHeaderMarks() const override;
  bool CreateHeader(bool allPages) override;
  bool RetainHeader() override;

  // ViewDocumentFilesPort.
  std::shared_ptr<Core::Document> OpenDocumentFile(const std::filesystem::path& pdf) override;
  std::optional<std::filesystem::path> ConvertToPdfFile(const std::filesystem::path& file) override;
  std::filesystem::path GetEmptyTemplatePath() const override;
  std::shared_ptr<Core::Document> GetSharedDocument() override;
  std::filesystem::path GetDocumentPath() const override;
  std::wstring GetDocumentTitle() const override;
  void ExtractPagesToDocument(int page) override;
  void SplitDocument(const std::filesystem::path& folder, unsigned startNumber,
                     const std::vector<std::vector<unsigned>>& parts) override;

  // DocumentObserver: the view keeps its current page within the document, drops its annotation
  // objects when the change did, is laid out anew and places its caret again.
  void OnPagesChanged(const Edits::PagesChangedEvent& event) override;
  void OnAnnotationsChanged(const Edits::AnnotationsChangedEvent& event) override;

 private:
  class Source;
  class AnnotationHost;
  class ContentHost;

  // The caret of the loaded document; null before loading has finished.
  Core::CCaret* LoadedCaret() const;
  // The event-action dialog over a new link's actions.
  void EditLinkActions(const std::shared_ptr<Core::LinkAnnotation>& link);
  // The text blocks of the shown multi-selection as text ranges; none without one.
  std::vector<std::pair<Core::TextPosition, Core::TextPosition>> SelectedTextBlocks() const;
  // Undo or redo of the document's history; false when there was no step.
  void StepHistory(bool undo);
  // Asked with the permission notice when refused.
  bool Allowed(unsigned kind) const;
  // After a merge or split of text blocks: the document modified, the block framed and shown.
  void AfterBlockCommand();
  // The signature field the form-field widgets hold as current; null without a live one.
  Annots::GUISignatureWidgetAnnotation* SelectedSignatureField() const;
  // The view's manager of a comment family; null for an unknown one.
  Annots::GUIAnnotationsManager* CommentManager(int family) const;

  // A link's address: web and mail addresses open at once, any other scheme only once the user
  // has agreed.
  void OpenAddress(const std::wstring& address);

  // One action of a run, by its kind; kinds without a meaning here do nothing.
  void RunAction(const Core::PDFAction& action);
  // The file of a remote go-to or a launch, a relative path taken from this document's folder,
  // through the program's opener; the document it opened, or null.
  std::shared_ptr<DocumentController> OpenActionFile(const Core::PDFFileSpecification* file);
  std::shared_ptr<DocumentController> OpenActionPath(std::filesystem::path path);
  // A launch with only another system's command line (its Win entry): a PDF document it names
  // opens as a GoToR's file does; anything else does nothing.
  void RunWinLaunch(const Core::PDFActionLaunch& action);
  void RunHide(const Core::PDFActionHide& action);
  // Names count exactly: "nextpage" is no NextPage.
  void RunNamed(const std::string& name);
  void RunSetOCGState(const Core::PDFActionSetOCGState& action);
  void RunResetForm(const Core::PDFActionResetForm& action);
  void RunSubmitForm(const Core::PDFActionSubmitForm& action);
  void RunImportData(const Core::PDFActionImportData& action);

  std::weak_ptr<DocumentController> controller_;
  std::shared_ptr<Source> source_;
  std::shared_ptr<View::CoreDocumentPages> pages_;
  std::shared_ptr<AnnotationHost> annotationHost_;
  std::unique_ptr<Annots::ViewAnnotationManagers> annotations_;
  std::shared_ptr<Tools::EditTools> tools_;
  std::unique_ptr<View::DocumentView> view_;
};

}  // namespace Documents
