#pragma once
// What the page renderer calls around the rendering of each page it was asked for: before it
// renders and after the page's picture is stored. Called on the renderer's worker threads.

namespace View {

class PageRenderingNotification {
 public:
  virtual ~PageRenderingNotification() = default;
  virtual void OnRenderStarted() = 0;
  virtual void OnRenderFinished() = 0;
};

}  // namespace View
