#pragma once
// Checks, per thread, that the locks of pages are taken in their one allowed order: file access
// before a load lock; a load lock before the annotation, render and content locks; a render lock
// before the content and last-rendering locks; nothing while an annotation, content or
// last-rendering lock is held but the same content lock again. A thread that loads header and
// footer pages may hold the load locks of several pages. The content lock of a header/footer
// item's own page comes after a page's content lock (items are drawn over a page's content) and
// before nothing else. The header/footer manager's recognition lock (recursive) comes after file
// access only and before every page lock: it is never taken under a page's lock.
//
// Off unless enabled: on in debug builds; tests turn it on. A violation goes to the handler,
// which by default prints the two locks and aborts.

#include <functional>
#include <string>

namespace Core {

class PageLockOrder {
 public:
  enum class Lock { FileAccess, Recognition, Load, Annotation, Render, Content, LastRendering, ItemContent };
  using ViolationHandler = std::function<void(const std::string& message)>;

  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // Null restores the default handler.
  static void SetViolationHandler(ViolationHandler handler);

  // Called before the lock is taken (so that a wrong order is reported before it can deadlock)
  // and after it is released. `owner` tells apart the locks of different pages.
  static void Acquiring(Lock lock, const void* owner);
  static void Released(Lock lock, const void* owner);

  static const char* Name(Lock lock);

  // Records the lock for the scope of the object; the caller takes and releases the lock itself.
  class Scope {
   public:
    Scope(Lock lock, const void* owner) : lock_(lock), owner_(owner) { Acquiring(lock, owner); }
    ~Scope() { Released(lock_, owner_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Lock lock_;
    const void* owner_;
  };
};

}  // namespace Core
