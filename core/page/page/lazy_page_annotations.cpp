/*
 * Makes a page's annotation list on the first Get and publishes it through one atomic pointer,
 * whose list the destructor deletes.
 */
#include "core/page/page/lazy_page_annotations.h"

#include <memory>

#include "core/page/page/page.h"
#include "core/page/page/page_annotations.h"

namespace Core {

LazyPageAnnotations::~LazyPageAnnotations() { delete list_.load(); }

IPageAnnotations& LazyPageAnnotations::Get() const {
  if (IPageAnnotations* list = list_.load(std::memory_order_acquire)) return *list;
  const PageSupport& support = page_.GetSupport();
  std::unique_ptr<IPageAnnotations> made = support.createAnnotations ? support.createAnnotations(page_) : nullptr;
  if (!made) made = std::make_unique<NoPageAnnotations>();
  IPageAnnotations* expected = nullptr;
  // Ownership leaves made only if the exchange succeeds; otherwise expected now holds the other
  // thread's list, and made deletes this one on return.
  if (list_.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *expected;
}

IPageAnnotations* LazyPageAnnotations::IfMade() const { return list_.load(std::memory_order_acquire); }

}  // namespace Core
