#include "main/scan/builders/append_pages_step.h"

#include <memory>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/pages/delete_page_action.h"
#include "core/page/render/insert_page_context.h"
#include "main/document/edits/history_step.h"

namespace Scanner {

bool AppendPagesAsOneStep(Core::Document& target, Core::Document& source, std::function<void()> refresh) {
  const int after = target.GetPageCount() - 1;
  const int count = source.GetPageCount();
  if (count <= 0) return false;
  std::vector<int> pages(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pages[static_cast<std::size_t>(i)] = i;
  Core::InsertPageContext progress(-1);
  bool inserted = false;
  try {
    inserted = target.InsertPages(source, after, pages, progress);
  } catch (const std::exception&) {
    inserted = false;
  }
  if (!inserted) return false;
  // Each page a step that deletes it on undo (mode 1: apply puts it back); the group undoes the
  // last page first, so that every index is right when its step runs.
  auto step = std::make_unique<Core::MultipleAction>();
  for (int i = 0; i < count; ++i) step->Add(std::make_unique<Core::CDelete_Page_Action>(1, after + 1 + i, refresh));
  Documents::Edits::RecordStep(target, std::move(step));
  target.OnModified();
  if (refresh) refresh();
  return true;
}

}  // namespace Scanner
