#pragma once
// What a view of a document learns after an edit: the page list or pages changed, or only the
// annotation objects the views built from the pages are out of date. The document's controller
// tells every view it has; the views do not have to be called by whoever made the change.

#include "common/observer/event_listener.h"
#include "common/observer/event_object.h"

namespace Core {
class Document;
}

namespace Documents::Edits {

// The pages of the document changed: the views lay themselves out anew and, with
// `annotationsDropped`, build their annotation objects again.
class PagesChangedEvent : public ObserverGUI::Events::EventObject<Core::Document> {
 public:
  PagesChangedEvent(Core::Document* document, bool annotationsDropped)
      : EventObject(document), annotationsDropped(annotationsDropped) {}

  bool annotationsDropped;
};

// A step of the history was applied or reverted (an undo or redo among them) and the annotations
// shown are out of date; with `dropped`, the views build their annotation objects again.
class AnnotationsChangedEvent : public ObserverGUI::Events::EventObject<Core::Document> {
 public:
  AnnotationsChangedEvent(Core::Document* document, bool dropped) : EventObject(document), dropped(dropped) {}

  bool dropped;
};

class DocumentObserver : public ObserverGUI::Events::EventListener {
 public:
  virtual void OnPagesChanged(const PagesChangedEvent& event) = 0;
  virtual void OnAnnotationsChanged(const AnnotationsChangedEvent& event) = 0;
};

}  // namespace Documents::Edits
