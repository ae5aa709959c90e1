#pragma once
// What the edit tools use of the annotations of a view: a transformer over the annotation under a
// point, asked of the managers in the order notes, links, stamps, ink, shapes, form fields. The
// annotations of the view implement it.

#include <memory>
#include <string>
#include <utility>

#include "common/math/point.h"

namespace Core {
class Annotation;
class Document;
}  // namespace Core

namespace View {
class BaseDocumentView;
}

namespace Tools {

class Transformer;

class AnnotationServices {
 public:
  // A mark under a point that has a context menu of its own.
  enum class Mark { kNone, kTextMarkup, kCaret };

  virtual ~AnnotationServices() = default;
  // `point` in the page space of the 0-based `page`; `markupTool` for the text-markup tools (their
  // shapes are moved, not edited point by point). Null when no annotation lies there or editing it
  // is not allowed. The annotation framed becomes its family's selected comment, the one that
  // its menu's commands act on.
  virtual std::unique_ptr<Transformer> BuildTransformerAt(const Math::Point& point, int page, bool markupTool) = 0;
  // The text markup, else the caret mark, under the point becomes its family's selected comment;
  // which of them it is.
  virtual Mark SelectMarkAt(const Math::Point& /*point*/, int /*page*/) { return Mark::kNone; }
  // The comment under the point (asked in the order notes, carets, text markups, stamps, ink,
  // shapes) opens its pop-up note with the caret in its text, as one undo step, when the document
  // lets it be changed. True when a comment lies there.
  virtual bool OpenCommentAt(const Math::Point& /*point*/, int /*page*/) { return false; }
  // A comment just added opens its pop-up note with the caret in its text, so that typing goes
  // into it; undoing the addition takes the opening along.
  virtual void OpenNewCommentPopup(const Core::Annotation&) {}
  // Whether the document lets page content be changed (asked without a prompt): dragging a handle
  // of the shown transformer and starting a rubber band need it.
  virtual bool MayModifyContent() { return true; }
  // The selected annotation is shown in the properties pane (null clears the pane).
  virtual void ShowInProperties(Transformer*) {}
  // The document the annotations belong to; null when none is loaded.
  virtual Core::Document* GetDocument() { return nullptr; }
  // A new annotation on the 0-based page, added by the manager of its family (shown in `view`)
  // as one undo step. False when it could not be put on the page.
  virtual bool AddAnnotation(const std::shared_ptr<Core::Annotation>&, int /*page*/, View::BaseDocumentView&) {
    return false;
  }
  // The named shape the shape tool draws ("STAR" and the like).
  virtual std::wstring GetShapeKind() { return {}; }
  // The endings of the lines the line tool draws; both empty for none.
  virtual std::pair<std::string, std::string> GetLineEndings() { return {}; }
  // Whether the document lets the operation of that code be done (asked without a prompt).
  virtual bool IsAllowed(int /*operation*/) { return true; }
  // The core annotation the transformer frames; null for a transformer of page content.
  virtual std::shared_ptr<Core::Annotation> AnnotationOf(const Transformer&) { return nullptr; }
  // Deletes what the transformer frames through its family's manager, one undo step (a comment
  // with its replies); false when it frames no annotation.
  virtual bool DeleteAnnotationOf(const Transformer&) { return false; }
};

}  // namespace Tools
