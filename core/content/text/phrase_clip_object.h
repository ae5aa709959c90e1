#pragma once
// A text clip: the glyph outlines of a text object whose render mode adds to the clip (4 to 7).
// The clip holds its own copy of the text, so editing or deleting the text object on the page
// can never leave it pointing at freed phrases.
#include <memory>

#include "core/content/elements/clip_object.h"

namespace Core {

class TextObject;

class CPhrase_Clip_Object : public CClip_Object {
 public:
  explicit CPhrase_Clip_Object(const TextObject& text);
  ~CPhrase_Clip_Object() override;

  Math::Rectangle GetBoundingBox() override;
  // Intersects with the outlines of all phrases. Text whose font has no outlines (Type 3) leaves
  // the clip as it was rather than clipping everything away.
  void Apply(const DrawContext& context, const bool& cancel) override;
  // Shows nothing.
  void Draw(const DrawContext&, const bool&) override {}
  // The text again in render mode 7 (clip only), so that a clipping written after a "Q" stays
  // clipped; the text-state values are set back to their defaults after it.
  void Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) override;

  const TextObject& GetTextObject() const { return *text_; }

 private:
  std::shared_ptr<const TextObject> text_;
};

}  // namespace Core
