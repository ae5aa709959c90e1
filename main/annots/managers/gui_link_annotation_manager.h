#pragma once
// The links of a view's pages: the only annotation family that takes pointer events itself. A
// press on a link marks it pressed (cursor 6); a release on the same link follows it (its action
// tree, else its destination) and answers the arrow (0); a release elsewhere follows nothing.
// Over a link the cursor is 7, and a link whose first action opens an address shows that
// address in the view's tool tip.

#include "main/annots/managers/gui_annotations_manager.h"

namespace Annots {

class GUILinkAnnotation;

class GUILinkAnnotationManager : public GUIAnnotationsManager {
 public:
  static constexpr int kLinkCursor = 7;
  static constexpr int kPressedLinkCursor = 6;
  static constexpr int kArrowCursor = 0;
  // How long the pointer rests on a link before its address shows, in milliseconds.
  static constexpr unsigned kTipDelay = 500;

  explicit GUILinkAnnotationManager(std::shared_ptr<GUIAnnotationHost> host);

  void Reset(bool drop) override;
  void Draw(Graphics::RenderTarget& target) override;
  using GUIAnnotationsManager::Draw;
  // The base hit test; a link found becomes the hovered link.
  GUIAnnotation* HitTest(const Math::Point& point, int page) override;
  int OnButtonDown(const Math::Point& point, int page) override;
  int OnButtonUp(const Math::Point& point, int page) override;
  int OnMouseMove(const Math::Point& point, int page, bool leftDown) override;
  int HoverCursor(const Math::Point& point, int page) override { return OnMouseMove(point, page, false); }
  bool HasPressedLink() const override { return pressed_ != nullptr; }
  void ClearPressedLink() override { pressed_ = nullptr; }

  GUILinkAnnotation* GetPressedLink() const { return pressed_; }
  GUILinkAnnotation* GetHoveredLink() const { return hovered_; }
  Math::Rectangle GetHoveredLinkViewRect() const;

 protected:
  CoreList FamilyOf(const Core::AnnotationsManager& annotations) const override;
  Object Make(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
              const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view) override;

  void Forget() override;

 private:
  GUILinkAnnotation* pressed_ = nullptr;
  GUILinkAnnotation* hovered_ = nullptr;
};

}  // namespace Annots
