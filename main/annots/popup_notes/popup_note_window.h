#pragma once
// The note window of an open pop-up: a floating window laid exactly over the pop-up's rectangle
// on screen, in the comment's colour, with its author and modification date in the title strip
// and its text in the edit below. What is typed goes straight into the comment (its thread's
// root: contents, author, modification date), which the comments list follows at every key; one
// editing session (focus in to focus out) is one undo step. Dragging the strip or the border
// moves the pop-up's rectangle, one undo step per drag. A window that would reach past the view
// is hidden, unless it is being placed (opened, dragged), when it is pushed inside and the
// corrected rectangle is stored. Without the permission to change annotations the text is
// read-only and the window does not move. GUI thread only.

#include <memory>
#include <optional>
#include <string>

#include "common/math/rectangle.h"
#include "common/math/win_rect.h"
#include "core/objects/model/pdf_date.h"
#include "main/annots/popup_notes/popup_note_pool.h"
#include "main/command/permissions/permission.h"

namespace Core {
class MarkupAnnotation;
class PopupAnnotation;
}  // namespace Core

namespace Platform::Ui {
class NoteWindow;
class Window;
}  // namespace Platform::Ui

namespace Annots {

// What a note window uses of its document view.
class PopupNoteSite {
 public:
  virtual ~PopupNoteSite() = default;
  // The window the notes float over.
  virtual Platform::Ui::Window* Parent() = 0;
  // The view's client area, and the area notes may take (the work area of the view's screen),
  // in desktop pixels.
  virtual Math::RECT ViewRect() = 0;
  virtual Math::RECT AllowedArea() = 0;
  // The view is minimized or off-screen.
  virtual bool IsViewHidden() = 0;
  virtual bool AreCommentsHidden() = 0;
  virtual void RelayoutView() = 0;
  // The permission for `kind`, the refusal notice shown when refused.
  virtual bool AskAllowed(int kind) = 0;
  virtual std::wstring UserName() = 0;
};

class PopupWindow : public PopupNoteWindow {
 public:
  static constexpr unsigned long kDefaultColor = 0x68C7FF;  // 0x00BBGGRR of RGB(255, 199, 104)
  // Operation kind of the permissions: changing annotations.
  static constexpr int kModifyAnnotations = Command::Permission::kModifyAnnotations;

  explicit PopupWindow(PopupNoteSite& site);
  ~PopupWindow() override;

  void Attach(GUIMarkupAnnotation& annotation) override;
  void Detach() override;
  void SetColor(unsigned long color) override;
  void RequestAutoPlacement() override { correctPosition_ = true; }
  void UpdatePlacement() override;
  bool IsOffArea() const override { return outside_; }
  void FocusText() override;

  // Reads the comment's text into the edit.
  void LoadText();
  Platform::Ui::NoteWindow& Window() { return *window_; }
  GUIMarkupAnnotation* GetAnnotation() const { return annotation_; }

  // Moves `rect` inside both areas (their intersection), keeping its size where it fits; true
  // when it moved (the correct-position request is then used up).
  bool KeepInside(Math::RECT& rect, const Math::RECT& view, const Math::RECT& area);
  // Stores a desktop rectangle as the pop-up's page rectangle (normalised); nothing for a
  // negative size or a document not loaded.
  void WriteBackRect(const Math::RECT& rect);
  // The pop-up's rectangle on the desktop; empty without one.
  Math::RECT GetPopupWindowRect() const;

  // The text's line ends made "\r\n".
  static std::wstring NormaliseLineEnds(const std::wstring& text);
  // The first comment of `markup`'s reply thread (its parents followed while not deleted).
  static Core::MarkupAnnotation* ThreadRoot(Core::MarkupAnnotation* markup);

 private:
  Core::MarkupAnnotation* Root() const;
  std::shared_ptr<Core::PopupAnnotation> Popup() const;
  bool MayModify() const;
  void UpdateTitle();
  void OnTextChanged();
  void OnEditFocusIn();
  // Ends the editing session: one undo step when the text changed.
  void OnEditFocusOut();
  void OnClose();
  void OnActivate(bool active);
  bool OnMayMove();
  void OnDragStart();
  void OnDrag(const Math::RECT& rect, bool sizing);
  void OnDragEnd();
  void OnStripHover();

  PopupNoteSite& site_;
  std::unique_ptr<Platform::Ui::NoteWindow> window_;
  GUIMarkupAnnotation* annotation_ = nullptr;
  unsigned long color_ = kDefaultColor;
  bool outside_ = false;
  bool correctPosition_ = false;
  bool hover_ = false;
  bool viewHidden_ = false;
  // The pop-up's rectangle when a drag began.
  std::optional<Math::Rectangle> startRect_;
  // The comment as the editing session found it.
  struct Session {
    std::shared_ptr<Core::MarkupAnnotation> root;
    std::wstring contents, author;
    Core::PDFDate date;
  };
  std::optional<Session> session_;
};

}  // namespace Annots
