#pragma once
// What the commands use of the active document view: its document, tools, pages, zoom,
// fitting, layout and rotation.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/textmodel/font_attributes.h"
#include "main/command/tool.h"

namespace Core {
class CCaret;
struct SearchResult;
}  // namespace Core

class DocumentPort;
class DocumentControllerPort;

namespace Core {
class Document;
class RasterImage;
class XObjectForm;
}  // namespace Core

class DocumentViewPort {
 public:
  virtual ~DocumentViewPort() = default;
  virtual DocumentPort* GetDocument() = 0;
  virtual DocumentControllerPort* GetDocumentController() = 0;
  // The core document the view shows, for the recognition commands; null without one.
  virtual Core::Document* GetCoreDocument() const { return nullptr; }
  virtual int GetTool() const = 0;
  // Makes `tool` current: what the old tool left is cleaned up and the commands that depend on the
  // tool are refreshed.
  virtual void SetTool(int tool) = 0;
  // A text search of the document's caret is running.
  virtual bool IsSearching() const = 0;
  // Ends form-field editing (no active widget).
  virtual void EndFieldEditing() = 0;
  // Makes a pending tab-order change one undoable step, then resets the editor.
  virtual void CommitTabOrder() = 0;

  virtual bool IsAtFirstPage() const = 0;
  virtual bool IsAtLastPage() const = 0;
  // The 1-based page at the centre of the window.
  virtual int GetCentralPage() const = 0;
  virtual int GetPageCount() const = 0;
  // The pages shown at once (two in the flipper), or none.
  virtual std::vector<int> GetShownPages() const = 0;
  virtual void PrevPage() = 0;
  virtual void NextPage() = 0;
  // A page of 0 or beyond the count is refused and nothing moves.
  virtual void GoToPage(int page) = 0;
  virtual void UpdateCaret() = 0;
  virtual void UpdateTransformer() = 0;
  virtual void InvalidateAnnotations() = 0;
  // Repaints the whole view (rulers included).
  virtual void Invalidate() = 0;

  virtual float GetZoom() const = 0;
  virtual float GetMinZoom() const = 0;
  virtual float GetMaxZoom() const = 0;
  // A free zoom: the fitting becomes 0.
  virtual void SetZoomFactor(float zoom) = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  virtual int GetFitting() const = 0;
  // Sets the fitting and relayouts.
  virtual void SetFitting(int fitting) = 0;
  virtual int GetLayout() const = 0;
  virtual void SetLayout(int layout) = 0;
  // Both at once, as a new document's first view is set up.
  virtual void SetFittingAndLayout(int fitting, int layout) {
    SetLayout(layout);
    SetFitting(fitting);
  }
  virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void RotateLeft() = 0;
  virtual void RotateRight() = 0;

  // The edit tool's selected object (its transformer), as the image commands read it. Kind bits:
  // 1 text block, 2 image or drawing, 4 clip, 8 several objects, 16 crop frame; 0 without one.
  virtual unsigned GetTransformerKind() const { return 0; }
  // The 0-based page of the selected object; -1 without one.
  virtual int GetTransformerPage() const { return -1; }
  // The selected object is the current selection (its frame is active).
  virtual bool IsTransformerSelected() const { return false; }
  virtual bool IsVectorImageSelected() const { return false; }
  // The selected image's resolution as placed, in dots per inch; none without an image.
  virtual std::optional<float> GetSelectedImageResolution() const { return std::nullopt; }
  // The selected image element (not a drawing) on the transformer's page; null without one.
  virtual const Core::RasterImage* GetSelectedRasterImage() const { return nullptr; }
  // Lowers the selected image's resolution to `dpi` as one undoable step; false when unchanged.
  virtual bool ChangeImageResolution(float /*dpi*/) { return false; }
  // The crop tool: the selected image gets a crop frame; false without a selected image.
  virtual bool StartCrop() { return false; }
  // Ends the crop tool: the crop is one undoable step, the image stays selected, the edit tool
  // comes back.
  virtual void FinishCrop() {}
  // The selected image or drawing is taken off its page as one undoable step.
  virtual void DeleteSelectedElement() {}
  // The selected image's own pixels go to the clipboard; false without an image.
  virtual bool CopySelectedImage() { return false; }
  // Places an image file on the page in view as one undoable step. Raises std::runtime_error with
  // the reason when the file cannot be read or placed; the document is then unchanged.
  virtual void InsertImageFile(const std::filesystem::path& /*path*/) {}
  // Pastes the clipboard's text, image or annotations onto the view's document.
  virtual void PasteFromClipboard() {}

  // The edit group. Whether copy, cut and paste can act on the selection and the clipboard now.
  virtual bool CanCopy() const { return false; }
  virtual bool CanCut() const { return false; }
  virtual bool CanPaste() const { return false; }
  // What the clipboard offers: 0 nothing, 1 bitmap, 3 text, 6 a form field or comments.
  virtual int GetClipboardKind() const { return 0; }
  // The selection to the clipboard; Cut then takes it away as one undo step.
  virtual void Copy() {}
  virtual void Cut() {}
  // Pastes by the clipboard's kind as one undo step; `atPopupPoint` where the context menu was
  // opened, else at the cursor (comments) or the caret (text).
  virtual void Paste(bool /*atPopupPoint*/) {}
  // The focused field's typing, else the document's history.
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  virtual void Undo() {}
  virtual void Redo() {}
  // The selected image or drawing to the end (front) or the start (back) of its page's content,
  // one undo step; CanReorder is false when it stands there already.
  virtual bool CanReorder(bool /*front*/) const { return false; }
  virtual void BringToFront() {}
  virtual void SendToBack() {}
  // The multi-selection holds no image or drawing.
  virtual bool IsMultiSelectionEmpty() const { return false; }
  // The selected text laid out as a table on the clipboard, as text and RTF.
  virtual void CopyTextAsTable() {}
  // A note, or a new text block with the caret in it, at the point of the last right click.
  virtual void AddNoteAtLastRightClick() {}
  virtual void AddTextAtLastRightClick() {}
  // A bookmark of the document going to the point of the last right click (none off the pages).
  virtual void AddBookmarkAtLastRightClick() {}

  // Text of the loaded document (nothing or none while it is not loaded).
  // Which of regular, bold, italic and bold italic the family has among the document's and the
  // installed fonts; none when neither knows it.
  virtual std::optional<std::array<bool, 4>> GetFontFamilyStyles(const Core::FontFamily& /*family*/) const {
    return std::nullopt;
  }
  virtual bool HasTextSelection() const { return false; }
  // The attributes that are set go to the caret's selection as one undoable step (and to the text
  // typed next); the document is marked modified and the view relaid out. Nothing when none is set.
  virtual void ApplyTextProperties(const Core::FontAttributes& /*attributes*/) {}
  // The styles (regular, bold, italic, bold italic) of every family the selected text uses, joined;
  // none without a selection.
  virtual std::optional<std::array<bool, 4>> GetSelectionFontStyles() const { return std::nullopt; }
  // One rung of the size ladder up or down for the selected text (or, with nothing selected, the
  // text blocks of the multi-selection), one undoable step.
  virtual void ChangeFontSize(bool /*grow*/) {}
  // The edit tool's multi-selection holds at least one object.
  virtual bool HasMultiSelection() const { return false; }
  // The caret stands in a text block.
  virtual bool IsCaretPlaced() const { return false; }
  // The whole text block of the caret selected, shown and scrolled to.
  virtual void SelectCaretBlockText() {}
  // The text of the 0-based pages from `first` to `last` selected; false when none of them holds
  // text.
  virtual bool SelectText(int /*first*/, int /*last*/, bool /*report*/) { return false; }
  virtual void DeselectText() {}
  // Quick find: the next (or with `backwards` the previous) match of the text, searched on a
  // thread of its own; nothing while a search is pending. `SetQuickFindNewSearch` makes the next
  // search start over instead of going on after the last match.
  virtual void QuickFind(const std::wstring& /*text*/, bool /*backwards*/) {}
  virtual void SetQuickFindNewSearch(bool /*newSearch*/) {}
  // The selected text's blocks merged into one, or the selection cut out as a block of its own,
  // as one undoable step; the block is then framed and scrolled to.
  virtual bool CanMergeTextBlocks() const { return false; }
  virtual void MergeTextBlocks() {}
  virtual bool CanSplitTextBlock() const { return false; }
  virtual void SplitTextBlock() {}
  // The caret of the loaded document (the search pane's find all runs on it); null without one.
  virtual Core::CCaret* GetLoadedCaret() { return nullptr; }
  // A hit of a find all shown: the hand tool gives way to the select-text tool, the match is
  // selected and scrolled to, the edit tool frames its text block.
  virtual void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& /*result*/) {}
  // The missing-font warning of the view, which the message bar shows.
  virtual bool IsMessageBarShown() const { return false; }
  virtual void SetMessageBarShown(bool /*shown*/) {}

  // Comments. A tool switched on becomes current; switched off, the edit tool follows.
  virtual void SwitchTool(bool on, int tool) { SetTool(on ? tool : Command::Tool::kEdit); }
  virtual bool AreCommentsHidden() const { return false; }
  // A header or footer of the document is being edited.
  virtual bool HasColontitles() const { return false; }
  // A highlight (1), underline (2) or strike-out (4) over the selected text in the view's colour
  // of the kind; the selection is let go. False when no text is selected.
  virtual bool ApplyTextMarkup(int /*kind*/) { return false; }
  // The colour (0x00BBGGRR) of the markups of a kind made next.
  virtual void SetMarkupColor(std::uint32_t /*color*/, int /*kind*/) {}
  // The pencil's pending strokes become their annotation now; its colour for the strokes to come.
  virtual void FinishPencil() {}
  virtual void SetPencilColor(std::uint32_t /*color*/) {}
  // The families whose last selected comment the popup and delete commands act on.
  enum CommentFamily : int { kNotes = 0, kTextMarkups, kLinks, kStamps, kInk, kShapes, kCarets };
  // Opens or closes the selected comment's pop-up, or deletes the comment, as one undo step;
  // nothing without a selected comment of the family.
  virtual void ToggleSelectedCommentPopup(int /*family*/) {}
  virtual void DeleteSelectedComment(int /*family*/) {}
  // The stamp last selected in the view: its name, whether it is a dynamic stamp, the form it is
  // drawn with and the document that holds that form. None without a selected stamp.
  struct SelectedStamp {
    std::wstring name;
    bool dynamic = false;
    std::shared_ptr<Core::XObjectForm> appearance;
    Core::Document* document = nullptr;
  };
  virtual std::optional<SelectedStamp> GetSelectedStamp() const { return std::nullopt; }
  // Hiding drops a selected comment's frame (a form field's stays).
  virtual void SetCommentsHidden(bool /*hidden*/) {}
  // A link around the selected text, image or group of objects, which is then let go; false when
  // nothing such is selected.
  virtual bool CanLinkSelection() const { return false; }
  // What the line and shape tools draw next: the line's two endings ("None", "OpenArrow"), the
  // named shape ("STAR" and the like).
  virtual void SetLineEndings(const std::string& /*first*/, const std::string& /*second*/) {}
  virtual void SetShapeKind(const std::wstring& /*kind*/) {}
  virtual bool LinkSelection() { return false; }
  // A link in the default box at the point of the last right click; false off every page.
  virtual bool AddLinkAtLastRightClick() { return false; }
};
