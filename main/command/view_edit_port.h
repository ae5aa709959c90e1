#pragma once
// What the commands use of a document view's edit group: copy, cut and paste, undo and redo, and
// what the context menu adds at the point of the last right click.

namespace Command {

class ViewEditPort {
 public:
  virtual ~ViewEditPort() = default;
  // Whether copy, cut and paste can act on the selection and the clipboard now.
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
  // Pastes the clipboard's text, image or annotations onto the view's document.
  virtual void PasteFromClipboard() {}
  // The focused field's typing, else the document's history.
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  virtual void Undo() {}
  virtual void Redo() {}
  // The selected text laid out as a table on the clipboard, as text and RTF.
  virtual void CopyTextAsTable() {}
  // A note, or a new text block with the caret in it, at the point of the last right click.
  virtual void AddNoteAtLastRightClick() {}
  virtual void AddTextAtLastRightClick() {}
  // A bookmark of the document going to the point of the last right click (none off the pages).
  virtual void AddBookmarkAtLastRightClick() {}
  // A link in the default box at the point of the last right click; false off every page.
  virtual bool AddLinkAtLastRightClick() { return false; }
};

}  // namespace Command
