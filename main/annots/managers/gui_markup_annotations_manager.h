#pragma once
// The managers of the comment families: each wraps the page's markup annotations of its kinds
// (notes, text markups, stamps, ink, shapes, carets) and never takes pointer events itself: comments are
// selected and edited through the view's tools. Notes get their own on-screen class; the other
// kinds are shown through the comment base, drawn by the core and hit by their rectangle.

#include <set>
#include <string>
#include <utility>

#include "main/annots/managers/gui_annotations_manager.h"

namespace Annots {

class GUIMarkupAnnotationsManager : public GUIAnnotationsManager {
 public:
  GUIMarkupAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host, std::set<int> kinds);

 protected:
  CoreList FamilyOf(const Core::AnnotationsManager& annotations) const override;
  Object Make(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
              const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view) override;

 private:
  std::set<int> kinds_;
};

// Sticky notes (kind 0).
class GUITextAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUITextAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
};

// Highlight, underline, squiggly and strike-out (kind 1).
class GUITextMarkupAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUITextMarkupAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
};

// Stamps (kind 5).
class GUIStampAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUIStampAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
};

// Ink (kind 6).
class GUIInkAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUIInkAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
};

// Carets (kind 13), drawn over every other comment.
class GUICaretAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUICaretAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
};

// Lines, polylines and polygons, squares and circles (kinds 7, 8, 10, 11), and the settings the
// line and shape tools draw with.
class GUIShapeAnnotationsManager : public GUIMarkupAnnotationsManager {
 public:
  explicit GUIShapeAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);

  void SetLineEndings(std::pair<std::string, std::string> endings) { lineEndings_ = std::move(endings); }
  std::pair<std::string, std::string> GetLineEndings() const { return lineEndings_; }
  std::wstring GetShapeKind() const { return shapeKind_; }
  // One of "TRIANGLE", "BLOCK_ARROW", "BRACES", "MULTIPLY", "EXPLOSION", "STAR" (exact case);
  // anything else is stored as "Undefined".
  void SetShapeKind(const std::wstring& kind);
  // As HitTest, counting only annotations of the kind.
  GUIAnnotation* HitTestKind(const Math::Point& point, int page, int kind);

 private:
  std::pair<std::string, std::string> lineEndings_;
  std::wstring shapeKind_;
};

}  // namespace Annots
