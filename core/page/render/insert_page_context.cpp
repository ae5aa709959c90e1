/*
 * Sums equal float steps and rounds only on reading; each change is stored before its event fires,
 * so observers read the new value.
 */
#include "core/page/render/insert_page_context.h"

#include <cmath>

namespace Core {

namespace {

using ChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using PropertyChangeEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

}  // namespace

InsertPageContext::InsertPageContext(int pageCount)
    : step_(pageCount > 0 ? 100.0f / static_cast<float>(pageCount) : 0.0f) {}

int InsertPageContext::GetProgress() const {
  const float progress = progress_.load();
  // With three pages, two steps store about 66.67, which reads as 67.
  return static_cast<int>(progress >= 0.0f ? std::floor(progress + 0.5f) : std::ceil(progress - 0.5f));
}

void InsertPageContext::Step() {
  // One job steps it; the atomic only keeps the dialog's reads whole.
  progress_.store(progress_.load() + step_);
  ProgressModel::Fire(ChangeEvent(this));
}

void InsertPageContext::Finish() {
  // Set outright because summed float steps can miss 100, and with a count of 0 they add nothing.
  progress_.store(100.0f);
  done_.store(true);
  Future::Fire(PropertyChangeEvent(this, PropertyDone));
}

}  // namespace Core
