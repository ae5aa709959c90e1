#pragma once
// A page's annotation list, made on first use: most pages of a long document are drawn without
// their annotations, or never loaded, and an empty list cost each of them more than the rest of
// its page object. Made through the page's support (NoPageAnnotations without a factory).

#include <atomic>

namespace Core {

class IPageAnnotations;
class Page;

class LazyPageAnnotations {
 public:
  explicit LazyPageAnnotations(Page& page) : page_(page) {}
  ~LazyPageAnnotations();
  LazyPageAnnotations(const LazyPageAnnotations&) = delete;
  LazyPageAnnotations& operator=(const LazyPageAnnotations&) = delete;

  // Makes the list when it is not made yet; safe from any thread.
  IPageAnnotations& Get() const;
  IPageAnnotations* operator->() const { return &Get(); }
  IPageAnnotations& operator*() const { return Get(); }
  // There is always a list to be had.
  explicit operator bool() const { return true; }
  // The list when it was made; null otherwise (a list never made has nothing to clear).
  IPageAnnotations* IfMade() const;

 private:
  Page& page_;
  // Owned; of two threads making it at once, the first one's stays.
  mutable std::atomic<IPageAnnotations*> list_{nullptr};
};

}  // namespace Core
