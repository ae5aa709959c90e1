#pragma once
// What the page renderer tells the one who asked for a page: just before a worker draws it and
// just after (also when the drawing failed). Both run on the worker thread; an implementation
// guards its own state.

namespace Core {

class IPageRenderingCallback {
 public:
  virtual ~IPageRenderingCallback() = default;
  virtual void BeginRendering() = 0;
  virtual void EndRendering() = 0;
};

}  // namespace Core
