#pragma once
// The pages of a core document as the thumbnail view draws them: a request prepares the page's
// thumbnail rendering and queues it on the document's thumbnail thread, a draw shows that
// rendering (nothing while the thread still holds it). Each finished thumbnail calls `drawn` on
// the GUI thread until the source goes.
//
// Threads: made, used and destroyed on the GUI thread; the document must outlive it. The
// thumbnail thread only posts: a post that arrives after the source is gone does nothing.

#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>

#include "main/view/pages/view_page.h"

namespace Core {
class Document;
}

namespace Panes {

class ThumbnailPageSource : public View::ViewPageSource {
 public:
  ThumbnailPageSource(Core::Document& document, std::function<void()> drawn);
  ~ThumbnailPageSource() override;
  ThumbnailPageSource(const ThumbnailPageSource&) = delete;
  ThumbnailPageSource& operator=(const ThumbnailPageSource&) = delete;

  std::shared_ptr<View::ViewPage> GetPage(int index) override;
  // The document a source draws.
  const Core::Document& GetDocument() const { return document_; }

 private:
  Core::Document& document_;
  // Lives as long as the source; the posted news holds it weakly.
  std::shared_ptr<std::function<void()>> drawn_;
  boost::signals2::scoped_connection connection_;
};

}  // namespace Panes
