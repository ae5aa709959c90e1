#pragma once
// What every draw operation of page elements, annotations and on-page objects receives: the
// render target to draw on, the part of the current user space that needs drawing, and whether
// the drawing is for the screen or for output (printing, export).

#include <memory>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class DrawContext {
 public:
  // Draws everything (empty clip), for the screen.
  explicit DrawContext(std::shared_ptr<Graphics::RenderTarget> target);

  // The same target and screen flag with an empty clip; the caller stores the clip that applies
  // in the child's user space.
  static DrawContext CreateChild(const DrawContext& parent);

  const std::shared_ptr<Graphics::RenderTarget>& GetTarget() const { return target_; }
  // In the user space current when the context is handed on; empty: draw everything.
  const Math::Rectangle& GetClip() const { return clip_; }
  void SetClip(const Math::Rectangle& clip) { clip_ = clip; }
  bool IsScreen() const { return screen_; }
  void SetScreen(bool screen) { screen_ = screen; }
  // Output for a printer: annotations show by their print flags rather than as on the screen.
  bool IsPrinting() const { return printing_; }
  void SetPrinting(bool printing) { printing_ = printing; }
  // Whether text objects paint their glyphs; children inherit it. Off for a picture of a form
  // whose text a conversion writes as text, so that the text is not shown twice.
  bool DrawsText() const { return drawsText_; }
  void SetDrawText(bool draw) { drawsText_ = draw; }
  // Whether the annotations drawn with the page include the notes that carry an appearance of
  // their own; off where the view shows notes with its own objects. Children inherit it.
  bool DrawsNotes() const { return drawsNotes_; }
  void SetDrawNotes(bool draw) { drawsNotes_ = draw; }

  // The target's current transform; the identity without a target.
  Math::Matrix GetTransform() const;
  // The blend mode in force where the drawing began (a form without a group inherits the one its
  // Do was painted under): elements whose own mode is Normal paint under it. Children inherit it.
  int GetInheritedBlendMode() const { return inheritedBlendMode_; }
  void SetInheritedBlendMode(int mode) { inheritedBlendMode_ = mode; }
  // The element's own blend mode, else the inherited one.
  int BlendModeFor(int own) const { return own != 0 ? own : inheritedBlendMode_; }

 private:
  std::shared_ptr<Graphics::RenderTarget> target_;
  Math::Rectangle clip_;
  bool screen_ = true;
  bool printing_ = false;
  bool drawsText_ = true;
  bool drawsNotes_ = false;
  int inheritedBlendMode_ = 0;  // Graphics::BlendMode::Normal
};

}  // namespace Core
