#pragma once
// The pop-up note windows of a document view, as the on-screen comments use them: a window is
// acquired for a comment whose pop-up opens, placed beside it, and given back when it closes.
// The windows themselves belong to the comments panes; a view without them has no pool.

#include <memory>

namespace Annots {

class GUIMarkupAnnotation;

class PopupNoteWindow {
 public:
  virtual ~PopupNoteWindow() = default;
  virtual void Attach(GUIMarkupAnnotation& annotation) = 0;
  virtual void Detach() = 0;
  // 0x00BBGGRR.
  virtual void SetColor(unsigned long color) = 0;
  // The next placement puts the window beside its comment.
  virtual void RequestAutoPlacement() = 0;
  // Places the window and shows or hides it by its comment's state.
  virtual void UpdatePlacement() = 0;
  virtual bool IsOffArea() const = 0;
  // The caret goes into the window's text, so that typing writes the comment.
  virtual void FocusText() {}
};

class PopupNotePool {
 public:
  virtual ~PopupNotePool() = default;
  // A free window, made when none is free.
  virtual std::shared_ptr<PopupNoteWindow> Acquire() = 0;
  virtual void Release(const std::shared_ptr<PopupNoteWindow>& window) = 0;
};

}  // namespace Annots
