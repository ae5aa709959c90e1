#pragma once
// The observers of one document and the two things they are told. Observers are called in the
// order they were added, on the thread that fires (the GUI thread for edits).

#include "common/observer/event_source.h"
#include "main/document/edits/document_observer.h"

namespace Documents::Edits {

class DocumentEvents {
 public:
  // An observer added twice is told once; one never added is ignored on removal.
  void AddObserver(DocumentObserver* observer) {
    pages_.AddListener(observer);
    annotations_.AddListener(observer);
  }
  void RemoveObserver(DocumentObserver* observer) {
    pages_.RemoveListener(observer);
    annotations_.RemoveListener(observer);
  }

  void FirePagesChanged(const PagesChangedEvent& event) const { pages_.Fire(event); }
  void FireAnnotationsChanged(const AnnotationsChangedEvent& event) const { annotations_.Fire(event); }

 private:
  ObserverGUI::Events::EventSource<DocumentObserver, PagesChangedEvent, &DocumentObserver::OnPagesChanged> pages_;
  ObserverGUI::Events::EventSource<DocumentObserver, AnnotationsChangedEvent, &DocumentObserver::OnAnnotationsChanged>
      annotations_;
};

}  // namespace Documents::Edits
