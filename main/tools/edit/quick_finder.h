#pragma once
// Quick find in a document view: the next or previous match of a text, searched by the document's
// caret on a thread of its own while the window stays responsive. The end is posted to the GUI
// thread: a match becomes the caret's selection and is scrolled into view (the edit tool frames
// its text block), a miss says "No matches were found". One search at a time; the hand tool
// gives way to the select-text tool while it runs and comes back after a miss. Destroying the
// finder asks a running search to stop and waits for it; its end is not shown. GUI thread.

#include <functional>
#include <memory>
#include <thread>

#include <boost/signals2/connection.hpp>

#include "core/text/quick_find_context.h"

namespace Core {
class CCaret;
}

namespace View {
class DocumentView;
}

namespace Tools {

class EditTools;

class QuickFinder {
 public:
  QuickFinder(View::DocumentView& view, EditTools& tools);
  ~QuickFinder();
  QuickFinder(const QuickFinder&) = delete;
  QuickFinder& operator=(const QuickFinder&) = delete;

  // Starts a search over the caret's document; nothing while one is pending.
  void Start(Core::CCaret& caret, const Core::QuickFindInfo& info);
  bool IsPending() const { return worker_.joinable() && static_cast<bool>(completion_); }
  // The next search starts over instead of going on after the last match.
  void SetNewSearch(bool newSearch) { newSearch_ = newSearch; }
  bool IsNewSearch() const { return newSearch_; }

 private:
  void OnFinished(bool found, bool backwards, bool switchedTool, int previousTool);
  // Back to idle: the worker joined, the caret's signal let go.
  void End();

  View::DocumentView& view_;
  EditTools& tools_;
  Core::CCaret* caret_ = nullptr;
  std::thread worker_;
  boost::signals2::scoped_connection connection_;
  std::function<void(bool)> completion_;
  // Posted ends reach the finder only while it lives.
  std::shared_ptr<QuickFinder*> alive_;
  bool newSearch_ = true;
};

}  // namespace Tools
