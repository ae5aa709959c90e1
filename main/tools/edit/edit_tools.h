#pragma once
// The tools of a document view: the edit tool's selection of annotations with their transformer
// (frame and handles that move and resize them, the arrow keys that nudge them) and the rubber band
// started on an empty spot. Points arrive in view client pixels; the transformer gets them in the
// space of its own page. GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/text/quick_find_context.h"
#include "main/tools/edit/clipping_mng.h"
#include "main/tools/edit/pencil.h"
#include "main/tools/edit/view_context_menus.h"
#include "main/tools/selection/text_selection_drag.h"
#include "main/tools/selection/view_selection.h"
#include "main/tools/transform/transformer.h"
#include "main/view/window/view_tools.h"
#include "platform/ui/clipboard.h"

namespace Core {
class Annotation;
class CCaret;
class Document;
class GraphicsObject;
class LinkAnnotation;
class PDFActionTree;
}  // namespace Core

namespace Controls {
struct StampInfo;
}

namespace View {
class DocumentView;
class PageInfo;
}  // namespace View

namespace Tools {

class AnnotationServices;
class MultiSelection;
class TabOrderEditor;
class QuickFinder;
class PageContentServices;
class WidgetManagerServices;

class EditTools : public View::ViewTools {
 public:
  // `content` (may be null) gives the page content that the edit tool selects besides annotations.
  explicit EditTools(std::shared_ptr<AnnotationServices> annotations,
                     std::shared_ptr<PageContentServices> content = nullptr);
  ~EditTools() override;

  // The view that owns the tools; set once it exists.
  void SetView(View::DocumentView* view) { view_ = view; }
  // The view's form-field widget manager (null: the view shows no fields; none is set until the
  // program has one).
  void SetWidgetManager(std::shared_ptr<WidgetManagerServices> widgets) { widgets_ = std::move(widgets); }

  void SetPressModifiers(unsigned modifiers) override { pressModifiers_ = modifiers; }
  int EditClick(const Math::Point& point) override;
  int TextMarkupClick(int tool, const Math::Point& point) override;
  int EditButtonUp(int tool, const Math::Point& point) override;
  int EditMouseMove(int tool, const Math::Point& point, bool leftDown) override;

  // Comments made from the view (edit_tools_comments.cpp).
  int MarkupUp(int tool, const Math::Point& point) override;
  int LinkUp(const Math::Point& point) override;
  // The form-field tools' release (edit_tools_fields.cpp): a field of the tool's kind over the
  // dragged box when both its sides exceed 5 points, else the kind's default box at the release
  // point; then the edit tool, except after a radio button. Without a drag, the edit tool's
  // release.
  int FormFieldUp(int tool, const Math::Point& point) override;
  // The tab-order tool (edit_tools_fields.cpp): a press on a widget gives it the next position of
  // its page; the positions are drawn over the pages. Committing records the order as one undo
  // step (leaving the tool, saving); SortTabOrder sets every shown page's order in reading order.
  void TabOrderClick(const Math::Point& point, int page) override;
  void DrawTabOrder(Graphics::RenderTarget& target) override;
  void CommitTabOrder();
  void SortTabOrder();
  // Widgets of the shown pages whose tab order can be set.
  bool HasTabOrderTargets() const;
  // The focused field lets go of the focus, storing what was typed into it.
  void EndFieldEditing();
  TabOrderEditor& GetTabOrder() { return *tabOrder_; }
  int NoteClick(const Math::Point& point) override;
  int ShapeDown(int tool, const Math::Point& point) override;
  int ShapeUp(int tool, const Math::Point& point) override;
  void StartSelection(int tool, const Math::Point& point, int page) override;
  bool TrackSelection(const Math::Point& point, const Math::Point& client) override;
  // A highlight (1), underline (2) or strike-out (4) over the caret's selection on the 0-based
  // page, in the view's colour of its kind; false when nothing on that page is selected.
  bool CreateTextMarkup(int kind, int page);
  // The edit tool's markup commands: a markup of the kind over the selected text, which is then
  // let go. False when no text is selected on a shown page.
  bool MarkupSelection(int kind);
  // A note whose top-left corner is the page point.
  bool CreateNote(const Math::Point& pagePoint, int page);
  // A square or, with `circle`, an ellipse over the page rectangle.
  bool CreateSquareAnnotation(int page, const Math::Rectangle& rect, bool circle);
  bool CreateLineAnnotation(int page, const Math::Point& start, const Math::Point& end);
  // A named shape ("STAR" and the like) fitted to the page rectangle, turned over where asked.
  bool CreateShapeAnnotation(int page, const Math::Rectangle& rect, const std::wstring& kind, bool mirrorX,
                             bool mirrorY);
  // The stamp chosen in the stamp gallery, asked at each placement (null: none chosen).
  using StampChooser = std::function<std::shared_ptr<Controls::StampInfo>()>;
  void SetStampChooser(StampChooser chooser) { chooseStamp_ = std::move(chooser); }
  // The chosen stamp over the page rectangle, or with its own size at the page point (its upper
  // left corner there). False when none is chosen or its file cannot be read.
  bool CreateStampInRect(int page, const Math::Rectangle& rect);
  bool CreateStampAtPoint(int page, const Math::Point& pagePoint);
  // A link around what is selected: the caret's selected text, or the shown image or group; the
  // selection is let go. False when none of these is selected.
  bool LinkOverSelection();
  bool CanLinkSelection() const;
  // The context menu's link: the default 73 x 20 box, turned as the page is shown, with its upper
  // left corner (as shown) at the client point. False off every page.
  bool AddLinkAtPoint(const Math::Point& point);
  // A link over the page rectangle, the selected object afterwards, its actions then asked for.
  bool CreateLink(int page, const Math::Rectangle& rect);
  // What a new link's actions are edited in (the program's event-action dialog); without one a
  // new link keeps none.
  using LinkActionsEditor = std::function<void(const std::shared_ptr<Core::LinkAnnotation>& link)>;
  void SetLinkActionsEditor(LinkActionsEditor editor) { editLinkActions_ = std::move(editor); }
  // The target of a "Go to a Page" action picked through the program's single picker
  // (edit_tools_destination.cpp): the destination tool until a click on a page of this or another
  // document's view adds the action to `actions` (a GoTo here, a GoToR to the other file), or the
  // pick is given up (its window's Cancel, another tool here); `ended` runs either way, told
  // whether one was added.
  void StartDestinationPick(std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool added)> ended);
  // Gives up the pick begun in this view, if there is one.
  void CancelDestinationPick();
  bool IsPickingDestination() const;
  int PickDestination(const Math::Point& point, int page) override;
  // A view made active during a pick takes the destination tool again.
  void ResumeDestinationPick();
  // Whether the view's document has a file of its own (a new or converted one has none until it is
  // saved) and its save, through Save As when it has none. A target is never picked in a document
  // without a file: the click asks to save it first. Unset, every document counts as saved.
  struct DocumentSaving {
    std::function<bool()> hasOwnFile;
    std::function<bool()> save;
  };
  void SetDocumentSaving(DocumentSaving saving) { saving_ = std::move(saving); }

  // The pencil: a press starts a stroke (a set pending on another page is committed first), the
  // release lets the set wait for its timer.
  void PencilDown(const Math::Point& point, int page) override;
  void PencilDraw(const Math::Point& point) override;
  void PencilFinish() override;
  void PencilCommit() override;
  // The node the pencil keeps its colour, width and opacity in: the user's settings unless set
  // before the pencil's first use (null keeps nothing).
  void SetPencilSettings(std::shared_ptr<Common::Settings::ISettingsNode> node);
  Pencil& GetPencil();
  // An ink annotation of the strokes (page space) on the 0-based page, in the pencil's colour,
  // width and opacity.
  bool CreateInkFromPencil(int page, const Pencil::Strokes& strokes);

  int ClippingDown(const Math::Point& point) override;
  int ClippingUp(const Math::Point& point) override;
  int ClippingMove(const Math::Point& point, bool leftDown) override;
  void DrawClipping(Graphics::RenderTarget& target, int page) override;
  bool SelectedObjectKey(int key) override;
  void ToolChanged(int oldTool, int newTool) override;
  ClippingMng& GetClipping() { return clipping_; }
  int CropDown(const Math::Point& point) override;
  int CropUp(const Math::Point& point) override;
  int CropMove(const Math::Point& point, bool leftDown) override;

  // The select-text tool's drag, also the hand tool's over text (edit_tools_text_selection.cpp):
  // the caret selects what the drag covers; the release offers it as the X selection.
  bool IsOverText(const Math::Point& point) override;
  int TextSelectionDown(const Math::Point& point) override;
  int TextSelectionMove(const Math::Point& point, bool leftDown) override;
  int TextSelectionUp(const Math::Point& point) override;
  void DrawTextSelection(Graphics::RenderTarget& target) override;

  bool HasSelection() const override { return selection_ != nullptr || (pencil_ && !pencil_->GetStrokes().empty()); }
  void DrawSelection(Graphics::RenderTarget& target) override;
  void DeleteSelection() override { selection_.reset(); }

  // Text editing at the document's caret (edit_tools_caret.cpp): a press inside a text block
  // places the caret, a drag from there selects, keys type, delete and move it.
  bool IsTextEditing() const override;
  bool GetCaretLine(Math::Point& top, Math::Point& bottom) override;
  bool GetCaretPoint(Math::Point& viewPoint) override;
  void Char(char32_t character) override;
  bool CaretKey(int key, unsigned modifiers) override;
  void DeleteBackward() override;
  void DeleteForward() override;
  void MoveCaretByPage(bool up) override;
  void ClearShiftAnchor() override;
  int TypeTextClick(const Math::Point& point) override;
  void DoubleClick(int tool, const Math::Point& point, int page) override;
  // The caret in the text under the page point of the page (the block's transformer shown);
  // false where no text block lies.
  bool PlaceCaret(int page, const Math::Point& pagePoint, bool extend);
  // A new text block at the page point, the caret at its start; false when none was made.
  bool StartTextAt(int page, const Math::Point& pagePoint);
  // Runs an edit at the caret (or of the multi-selection's text); the step it records for a header
  // or footer's text is recorded for its item, so that undo and redo redraw the item's pages.
  // True when the edit recorded a step (an edit that changed nothing leaves the page unmodified).
  bool EditCaretText(const std::function<void()>& edit);
  // The caret stands in text a form draws on the page, which the page content does not hold: the
  // user is told that it cannot be edited here, and nothing is changed.
  bool RefusedInPlacedText(const Core::CCaret& caret);
  // The transformer of the caret's text block, shown; the block's commands refreshed.
  void SyncTextTransformer();
  // Scrolls so that the caret stands 15 pixels inside the left and right edges, 10 below the top
  // and 10 above the bottom; true when the view moved.
  bool ScrollCaretIntoView();
  // The caret lets the text go (nothing placed, nothing selected).
  void EndTextEditing();
  // The caret's whole text block selected and scrolled to.
  void SelectCaretBlockText();
  // The text from the first to the last of the 0-based pages that hold text within the range;
  // false when none does (nothing selected then).
  bool SelectTextOfPages(int first, int last, bool report);
  // The text selection goes; the caret stays.
  void DeselectText() override;
  // A web or e-mail address written in the page text under the point.
  bool FindTextLink(const Math::Point& point, std::wstring& address) override;
  // Quick find (quick_finder.h): the next or previous match of the text; nothing while a search
  // is pending.
  void QuickFind(const Core::QuickFindInfo& info);
  bool IsQuickFindPending() const;
  void SetQuickFindNewSearch(bool newSearch);
  // A match the caret holds: scrolled into view and shown, with `frameBlock` its text block's
  // transformer.
  void ShowFoundText(bool frameBlock);

  bool HasTransformer() const override { return transformer_ != nullptr; }
  int GetTransformerPage() const override { return transformer_ ? transformer_->GetPageIndex() : -1; }
  bool IsTransformerAnchorActive() const override;
  void DeactivateTransformer() override;
  void DestroyTransformer() override;
  void RefreshTransformer() override;
  void DrawTransformer(Graphics::RenderTarget& target) override;
  bool NudgeTransformer(int direction) override;
  void ClearSelection() override { DestroyTransformer(); }

  // Selects the annotation under a page point as the edit tool's click does, without a drag (the
  // comments list picks one this way); `active` also shows it in the properties pane. False when
  // nothing there can be selected.
  bool SelectAt(const Math::Point& pagePoint, int page, bool active);
  // The form field under a page point becomes the widget manager's current one, framed, active
  // and shown in the properties pane; none there lets the current one go (false then).
  bool SelectWidgetAt(const Math::Point& pagePoint, int page);

  Transformer* GetTransformer() const { return transformer_.get(); }
  // Makes `transformer` the shown one (null drops it), with the view's matrix of its page.
  void SetTransformer(std::unique_ptr<Transformer> transformer);
  // The page element of the shown image, drawing or crop transformer; null for other kinds.
  Core::GraphicsObject* GetSelectedElement() const;
  // Shows an active image transformer over an image element of the page (a drawing transformer
  // over a drawing).
  void SelectElement(int page, Core::GraphicsObject& element);
  // What a band over page content touched becomes the selection: one object gets its own
  // transformer, several a multi-selection.
  void SelectFromBand(const MultiSelection& band, int page);
  // The crop tool over the selected image: its image transformer becomes a crop transformer.
  // False when no image (a drawing is not one) is selected.
  bool StartCrop();
  // Ends cropping: the crop becomes one undo step (a step that changes nothing when the frame is
  // the whole image). Answers the cropped image, null when there was no crop or its image is gone
  // (then nothing is recorded). The crop transformer is dropped either way.
  Core::GraphicsObject* FinishCrop(int& page);
  ViewSelection* GetSelection() const { return selection_.get(); }

  // The edit group on the selection (edit_tools_edits.cpp). Whether copy, cut and paste can act
  // now: the caret's selected text, the shown image, several objects or a comment; paste by the
  // clipboard's kind and the tool.
  bool CanCopy() const;
  bool CanCut() const;
  bool CanPaste() const;
  void Copy();
  // The caret's selected text, else the text of the multi-selection's text blocks (one that holds
  // no image or drawing), on the clipboard as plain text and RTF; with `asTable` laid out as a
  // table (text side by side in columns, overlapping lines in rows). False when there is none.
  bool CopySelectedText(bool asTable);
  bool CopyTextAsTable();
  // Copies, then takes the selection away as one undo step.
  void Cut();
  // By the clipboard's kind: text at the caret, a bitmap as an image (centred at the client point
  // `at`, else on the current page), a malformed record nothing. True when something was pasted.
  bool Paste(const Math::Point* at);
  // The selected comment on the clipboard as a block of its own (comment_clipboard.h).
  bool CopyComment();
  // The clipboard's comments on the page under the client point `at` (the first one's top-left
  // corner there), else on the current page where they were; each its own undo step.
  bool PasteComments(const Math::Point* at);
  // The selected form field on the clipboard as its record; false when none is selected or it
  // gives no record.
  bool CopyFormField();
  // The clipboard's form-field record as a new field of its kind and size at the client point
  // `at` (the pointer's place without one) on the page there, with the edit tool only; the
  // manager's creation and the properties are one undo step. A signature field's record, or one
  // of no kind, pastes nothing. True when a field was made.
  bool PasteFormField(const Math::Point* at);
  // The clipboard's bitmap over the first page at its own size (Create PDF from the clipboard).
  bool FillFromClipboardBitmap();
  bool FillWithPicture(const Platform::Ui::ClipboardImage& picture);
  // The snapshot tool's release (edit_tools_snapshot.cpp): the picture of the band goes to the
  // clipboard or, when the document lets its content be extracted, into a new PDF document.
  int SnapshotUp(const Math::Point& point) override;
  using PictureHandler = std::function<void(const Platform::Ui::ClipboardImage&)>;
  void SetSnapshotToPdf(PictureHandler handler) { snapshotToPdf_ = std::move(handler); }
  // The PDF answer as the band's part of each page it covers (page space, by page index) and the
  // view's rotation; when set it is used instead of the picture.
  using AreasHandler = std::function<void(const std::map<int, Math::Rectangle>& areas, int viewRotation)>;
  void SetSnapshotToAreas(AreasHandler handler) { snapshotToAreas_ = std::move(handler); }
  // The Delete key on the shown image, drawing, several objects or comment, after the document's
  // permission of its kind; true when the key was taken (also when refused).
  bool DeleteSelectedObject();
  // The shown image or drawing can move to the end (front) or to the first movable place (back)
  // of its page's content; Reorder moves it as one undo step.
  bool CanReorder(bool front) const;
  bool Reorder(bool front);
  // Undo or redo of the focused field's typing, else of the document's history, whose step's page
  // is then shown. What was stepped: 0 nothing, 1 the field, 2 the document's history.
  enum HistoryStep : int { kNothingStepped = 0, kFieldStepped = 1, kDocumentStepped = 2 };
  bool CanStepHistory(bool undo) const;
  int StepHistory(bool undo);
  // Before a save of a view shown turned: asked whether to write the view's rotation into the
  // pages; with Yes every page turns by it in one undo step and the view turns back to 0. True
  // when the pages were turned.
  bool AskSaveRotation();
  // The multi-selection shown holds no image or drawing.
  bool IsMultiSelectionEmpty() const;
  // The context menu's note and text at the client point; false off every page.
  bool AddNoteAtPoint(const Math::Point& point);
  bool AddTextAtPoint(const Math::Point& point);
  // The right click (edit_tools_context_menu.cpp): what lies under the point is selected and its
  // menu opens there; the chosen command runs (the page commands with the page under the point).
  int EditRightClick(int tool, const Math::Point& point) override;
  void ContextMenu(int tool, const Math::Point& point) override;
  // The menu's state for a right click at the client point; what it finds is selected.
  ContextMenuState RightClickState(int tool, const Math::Point& point);
  // Where the menus take their captions and enabled states from (empty parts: the program's).
  void SetContextMenuSources(ViewContextMenus::Sources sources) { menuSources_ = std::move(sources); }
  // Text at the caret (edit_tools_caret.cpp): nothing while a form field is edited or no caret is
  // placed; one undo step.
  bool PasteTextAtCaret(const std::wstring& text);
  // Text as a new text block on the first page (Create PDF from the clipboard).
  bool ImportClipboardText(const std::wstring& text);

 private:
  int Click(const Math::Point& point, bool markupTool);
  // The page-to-view matrix of a placed page; false when the page is not placed.
  bool PageMatrix(int page, Math::Matrix& matrix) const;
  // How many clockwise quarter turns the placed page is shown with (0 when it is not placed).
  int QuarterTurnsShown(int page) const;
  // The client point in the page's space.
  bool ToPage(int page, const Math::Point& point, Math::Point& pagePoint) const;
  // The page's own rectangle in its space: what a dropped object must not leave.
  Math::Rectangle PageLimits(int page) const;
  void Capture(bool on);
  // The page point of a client point over the placed page; false when it is not placed.
  bool ClientToPage(int page, const Math::Point& point, Math::Point& pagePoint) const;
  int FinishMarkupDrag(int tool, const Math::Point& point);
  // A field of the tool's kind on the page; the submit and e-mail buttons ask for their texts
  // first, and a cancelled dialog makes none.
  bool CreateToolField(int tool, int page, const Math::Point& pagePoint, const std::optional<Math::Point>& size);
  int FinishStampDrag(const Math::Point& point);
  int FinishShapeDrag(const Math::Point& point);
  std::shared_ptr<Core::Annotation> MakeStamp(const Math::Point& corner, const Math::Rectangle* rect);
  // After a creation tool: the edit tool becomes current, as its command does.
  void RunEditMode();
  // The transformer of the image or drawing under the page point; null when none lies there.
  std::unique_ptr<Transformer> BuildContentTransformer(const Math::Point& pagePoint, int page);
  // The transformer of the text block whose frame holds the page point (its blocks are built
  // first, the GUI thread kept running); null when none does.
  std::unique_ptr<Transformer> BuildTextBlockTransformer(const Math::Point& pagePoint, int page);
  // The right click's form-field handlers (edit_tools_context_menu.cpp): the signature field under
  // the point, the form field the edit tool selects, and the text field being edited; each fills
  // the state and answers whether its menu opens.
  bool SignatureFieldRightClick(ContextMenuState& state, const Math::Point& pagePoint);
  bool FormFieldRightClick(ContextMenuState& state, const Math::Point& pagePoint);
  bool FieldTextRightClick(ContextMenuState& state, const Math::Point& pagePoint);
  // A phrase of a header or footer item lies under the page point.
  bool IsColontitleText(int page, const Math::Point& pagePoint) const;
  // The caret of the document whose content the tools edit; null without one.
  Core::CCaret* Caret() const;
  Core::Document* TextDocument() const;
  // The page the caret's text is shown on (a header or footer's shown page), -1 when none.
  int CaretPage() const;
  // What every change at the caret ends with: the page marked modified, its commands refreshed,
  // the transformer over its block, the caret scrolled into view and drawn again.
  void AfterTextChange();
  void AfterCaretMove();

  std::shared_ptr<AnnotationServices> annotations_;
  std::shared_ptr<PageContentServices> content_;
  std::shared_ptr<WidgetManagerServices> widgets_;
  std::unique_ptr<TabOrderEditor> tabOrder_;
  View::DocumentView* view_ = nullptr;
  std::unique_ptr<Transformer> transformer_;
  std::unique_ptr<ViewSelection> selection_;
  // The text markup tools' drag over the text, from button down to button up.
  std::unique_ptr<TextSelectionDrag> textDrag_;
  std::unique_ptr<Pencil> pencil_;
  std::unique_ptr<QuickFinder> finder_;
  StampChooser chooseStamp_;
  std::shared_ptr<Common::Settings::ISettingsNode> pencilSettings_;
  bool pencilSettingsSet_ = false;
  ClippingMng clipping_;
  unsigned pressModifiers_ = 0;
  // The band was started with Ctrl over the shown selection: what it touches is added to it.
  bool extendSelection_ = false;
  // A press placed the caret: moves with the button down extend its selection.
  bool caretDrag_ = false;
  // The text block the caret was last synchronised in (page, block); a move to another one lets
  // the missing-font warning go.
  std::pair<int, int> lastBlock_{-1, -1};
  // The page the caret was last placed on in the view (a header or footer's text is shown there).
  int shownPage_ = -1;
  ViewContextMenus::Sources menuSources_;
  PictureHandler snapshotToPdf_;
  AreasHandler snapshotToAreas_;
  // Where a drag of the shown transformer's handle started; (-1, -1) when none.
  Math::Point dragStart_{-1, -1};
  LinkActionsEditor editLinkActions_;
  DocumentSaving saving_;
};

}  // namespace Tools
