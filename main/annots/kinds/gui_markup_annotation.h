#pragma once
// The on-screen base of every comment (notes, text markups, stamps, ink, shapes, carets): the
// comment's pop-up note window, the callout that joins a selected comment to its open window,
// opacity, author, subject and creation date, and the general rows of the properties pane. The
// core annotation draws itself, hidden ones too while the view's edit tool is on. Author,
// subject, date, colour and pop-up are those of the comment's thread root.
//
// Kinds without an on-screen class of their own are shown through this class: drawn by the core,
// hit by their rectangle.

#include <memory>

#include "common/math/integer_polygon.h"
#include "common/math/rectangle.h"
#include "graphics/color.h"
#include "main/annots/kinds/gui_annotation.h"

namespace Core {
class MarkupAnnotation;
class PopupAnnotation;
}  // namespace Core

namespace Annots {

class PopupNotePool;
class PopupNoteWindow;

class GUIMarkupAnnotation : public GUIAnnotation {
 public:
  GUIMarkupAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                      std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                      std::shared_ptr<GUIAnnotationHost> host);
  ~GUIMarkupAnnotation() override;

  void SetPageInfo(std::shared_ptr<View::PageInfo> info) override;
  // The appearance, then the callout.
  void Draw(Graphics::RenderTarget& target) override;
  bool Delete() override;
  void TogglePopup() override { TogglePopupWindow(); }
  // The core annotation draws itself while shown; hidden ones too under the edit tool.
  bool DrawAppearance(Graphics::RenderTarget& target) override;
  void SetColor(unsigned long color) override;
  virtual void SetViewActive(bool active) { viewActive_ = active; }
  virtual bool IsViewActive() const { return viewActive_; }
  // Percent; values outside 0..100 are clamped.
  virtual void SetOpacity(int percent);
  // The point of the comment's rectangle nearest the pop-up's centre (corners first, then edge
  // middles; ties keep the earlier one).
  virtual Math::IntegerPoint GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                              const Math::IntegerPoint& popupFrom,
                                              const Math::IntegerPoint& popupTo) const;

  // Page 0 with the type, info, appearance and modify groups and the comment's rows.
  std::shared_ptr<Controls::Properties> BuildProperties();
  void DrawCallout(Graphics::RenderTarget& target);
  // Whether the callout shows: the window and the pop-up are open, the comment is being moved or
  // resized, the window lies in the visible area and the view is active.
  bool IsCalloutShown() const;
  // The callout drawn on a target that already carries the page-to-view matrix: `own` and the
  // pop-up's rectangle in page units rounded to whole units; `frame` also outlines `own`.
  void DrawPageCallout(Graphics::RenderTarget& target, const Math::Rectangle& own, bool frame);
  // Outlines `own` (page units, rounded) in the callout colour, one unit wide.
  void DrawCalloutFrame(Graphics::RenderTarget& target, const Math::Rectangle& own);
  void UpdateCalloutColor();
  Graphics::Color GetCalloutColor() const { return calloutColor_; }
  // Opens or closes the pop-up of the thread root, as one undo step.
  void TogglePopupWindow();
  // Opens the pop-up of the thread root when it is closed and puts the caret in its text.
  // `ownStep`: the opening is an undo step of its own; a new comment's opening is not, since
  // undoing the comment's addition takes it away.
  void OpenPopupForTyping(bool ownStep);
  bool HasOpenWindow() const { return window_ != nullptr; }

  int GetOpacity() const;
  std::wstring GetAuthor() const;
  void SetAuthor(const std::wstring& author);
  std::wstring GetSubject() const;
  void SetSubject(const std::wstring& subject);
  // The thread root's creation date for display; the time now when it has none.
  std::wstring GetCreatedText() const;

  Signal OpacityChanged;
  Signal AuthorChanged;
  Signal SubjectChanged;

 protected:
  Core::MarkupAnnotation* GetMarkup() const;
  std::shared_ptr<Core::PopupAnnotation> GetPopup() const;

 private:
  // The triangle from the comment's anchor to the side of the pop-up seen under the widest angle.
  void FillCalloutTriangle(Graphics::RenderTarget& target, const Math::IntegerPoint& a0, const Math::IntegerPoint& a1,
                           const Math::IntegerPoint& p0, const Math::IntegerPoint& p1);
  // The thread root's on-screen object, which owns the window; this object when it is the root.
  GUIMarkupAnnotation* WindowOwner();
  // TogglePopupWindow and OpenPopupForTyping on the window's owner.
  void ToggleOwnWindow();
  void OpenOwnWindowForTyping(bool ownStep);
  void OpenWindow();
  void CloseWindow();
  void NotifyDocument();

  bool viewActive_ = false;
  std::shared_ptr<PopupNoteWindow> window_;
  std::shared_ptr<PopupNotePool> pool_;
  Graphics::Color calloutColor_;
};

}  // namespace Annots
