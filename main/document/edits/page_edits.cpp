/*
 * Turns lists of page indices into undo steps on the owner's document. The edits filter the list
 * first, and where several pages change, the steps built here are gathered in a group so that one
 * undo takes them all back. A group goes through the header/footer manager when that accepts it
 * and straight to the history otherwise; the margin and page number tools push theirs directly.
 * The views are told last, once the pages are in their final state, and the flag passed says
 * whether they must build their annotation objects again.
 */
#include "main/document/edits/page_edits.h"

#include <deque>
#include <set>

#include "core/document/document/document.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/document/pages/delete_page_action.h"
#include "core/document/pages/move_page_action.h"
#include "core/document/pages/page_size_action.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "main/command/command_ids.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/edits/edited_document.h"
#include "main/document/edits/history_step.h"
#include "main/tools/pages/content_margin_fitter.h"
#include "main/tools/pages/page_number_inserter.h"
#include "main/tools/pages/page_number_remover.h"

namespace Documents::Edits {

namespace {

constexpr float kLetterWidth = 612.0f, kLetterHeight = 792.0f;

// The pages still to move after the page at `source` went to follow `target`: those between move
// down or up by one.
void RenumberAfterPageMove(std::deque<int>& pages, int source, int target) {
  // Moving page 1 behind page 4 turns a waiting 3 into 2; moving page 5 behind page 1 turns it
  // into 4. Pages outside the span keep their numbers.
  for (int& page : pages) {
    if (page > source && page <= target) {
      --page;
    } else if (page > target && page < source) {
      ++page;
    }
  }
}

}  // namespace

// Keeps the order and the repeats of the list; callers that must treat a page once put the result
// in a set. The comparison is unsigned, so a number too large for an int is dropped before the
// cast.
std::vector<int> PageEdits::PagesOf(const std::vector<unsigned>& pages, const Core::Document& document) {
  std::vector<int> found;
  for (const unsigned page : pages)
    if (page < static_cast<unsigned>(document.GetPageCount())) found.push_back(static_cast<int>(page));
  return found;
}

// `applied` is passed on inverted to the manager and also picks the fallback, so a step that has
// been applied already is not applied a second time here.
void PageEdits::Record(Core::Document& document, std::unique_ptr<Core::RollableAction> step, bool applied) {
  // Without headers or footers the manager answers false and leaves the step here.
  if (Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
      manager && manager->ExecuteAction(step, !applied))
    return;
  if (applied) {
    RecordStep(document, std::move(step));
  } else {
    ApplyStep(document, std::move(step));
  }
}

bool PageEdits::Delete(const std::vector<unsigned>& pages) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  const std::vector<int> listed = PagesOf(pages, *document);
  // The set removes repeats, which would otherwise distort the count below: 0, 0, 1 in a document
  // of three pages is two pages, and the delete goes ahead.
  const std::set<int> doomed(listed.begin(), listed.end());
  // A document keeps at least one page.
  if (doomed.empty() || static_cast<int>(doomed.size()) >= document->GetPageCount()) return false;
  // Cleared only after the checks, so a refused delete leaves the selections alone.
  owner_.ClearSelections();
  auto outer = std::make_unique<Core::FIFOMultipleAction>();
  std::unique_ptr<Core::RollableAction> inner;
  {
    auto group = std::make_unique<Core::MultipleAction>();
    // From the last page down, so that the lower numbers stay valid.
    for (auto page = doomed.rbegin(); page != doomed.rend(); ++page)
      group->Add(std::make_unique<Core::CDelete_Page_Action>(0, *page, owner_.AnnotationsRefresh(true)));
    inner = std::move(group);
  }
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(*document);
  // When the manager declines, `inner` is still held here and is applied and added by hand. Either
  // way `outer` ends up holding the work.
  if (!manager || !manager->AddWrappedAction(inner, *outer, true)) {
    inner->Apply(document);
    outer->Add(std::move(inner));
  }
  // The deletion has been carried out by now, and the manager has had its turn, so the step goes
  // straight to the history.
  RecordStep(*document, std::move(outer));
  owner_.NotifyPagesChanged(true);
  return true;
}

bool PageEdits::Move(const std::vector<unsigned>& pages, int target) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  if (target < -1 || target >= document->GetPageCount()) return false;
  owner_.ClearSelections();
  auto group = std::make_unique<Core::MultipleAction>();
  const std::vector<int> listed = PagesOf(pages, *document);
  std::deque<int> queue(listed.begin(), listed.end());
  // Nothing moves in this loop. Each step's numbers are worked out as if the earlier ones had been
  // applied, so the steps must run in this order. Pages 3 and 4 sent behind 0 become 3 to 0, then
  // 4 to 1, giving 0, 3, 4, 1, 2. Sent down, 0 and 1 behind 3 become 0 to 3 twice: the target
  // stays, because taking a page from above shifts the rest up.
  while (!queue.empty()) {
    const int source = queue.front();
    queue.pop_front();
    group->Add(std::make_unique<Core::CMove_Page_Action>(1, source, target, owner_.AnnotationsRefresh(true)));
    RenumberAfterPageMove(queue, source, target);
    // The next page lands after this one.
    if (target < source) ++target;
  }
  // Empty when the document has none of the listed pages; no empty step is left in the history.
  if (group->IsEmpty()) return false;
  Record(*document, std::move(group), false);
  owner_.NotifyPagesChanged(true);
  return true;
}

bool PageEdits::Rotate(const std::vector<unsigned>& pages, int angle) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  owner_.ClearSelections();
  auto group = std::make_unique<Core::MultipleAction>();
  const std::vector<int> listed = PagesOf(pages, *document);
  // A set, so that a page listed twice gets one step.
  for (const int index : std::set<int>(listed.begin(), listed.end())) {
    const auto* page = dynamic_cast<const Core::Page*>(document->GetPage(index));
    // `angle` is the rotation to end with, not a turn to add: a page at 90 asked for 90 gets no
    // step.
    if (page && page->GetRotation() == angle) continue;
    group->Add(std::make_unique<Core::CRotate_Page_Action>(1, index, angle));
  }
  // Also the case where every page already stands at `angle`.
  if (group->IsEmpty()) return false;
  Record(*document, std::move(group), false);
  // Annotations turn with their pages.
  owner_.NotifyPagesChanged(true);
  return true;
}

bool PageEdits::SetBackground(const std::vector<unsigned>& pages, std::uint32_t color) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  owner_.ClearSelections();
  auto group = std::make_unique<Core::MultipleAction>();
  const std::vector<int> listed = PagesOf(pages, *document);
  for (const int index : std::set<int>(listed.begin(), listed.end())) {
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(index));
    if (!page) continue;
    page->EnsureLoaded();
    group->Add(page->CreateBackgroundAction(color));
  }
  if (group->IsEmpty()) return false;
  Record(*document, std::move(group), false);
  // The annotation objects stay valid here, since only the background changed.
  owner_.NotifyPagesChanged(false);
  return true;
}

void PageEdits::SetSize(const std::vector<unsigned>& pages, const Math::Point& size,
                        const Tools::PageSizeSetup::Ask& ask) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document || size.x <= 0 || size.y <= 0) return;
  std::vector<int> chosen = PagesOf(pages, *document);
  if (chosen.empty()) return;
  owner_.ClearSelections();
  // Read before `chosen` is moved into the setup. Repeats count, so page 2 listed twice takes the
  // worker path.
  const bool single = chosen.size() < 2;
  // The setup may record on its worker: the owner is told once it has ended.
  Tools::PageSizeSetup setup(
      std::move(chosen), size, *document, ask,
      [document](std::unique_ptr<Core::RollableAction> step) { Record(*document, std::move(step), true); });
  if (single) {
    setup.RunSinglePage();
  } else {
    // The setup serves as both progress model and future. It is a local captured by reference,
    // which holds because the call returns only after the job has ended.
    owner_.RunWithProgress(setup, setup, Dialogs::CommandShortText(CommandId::kPageSizeSetup, L"Custom Page Size"),
                           [&setup] { setup.Run(); });
  }
  // Annotations moved inside the pages are shown at their new places.
  owner_.NotifyPagesChanged(true);
}

bool PageEdits::FitMargins(const std::vector<unsigned>& pages, const Margins& margins) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  const std::vector<int> chosen = PagesOf(pages, *document);
  if (chosen.empty()) return false;
  owner_.ClearSelections();
  // The fitter records its own step through the recorder. When it reports that nothing moved, the
  // views are not told.
  if (!Tools::ContentMarginFitter(*document, StepRecorder(*document)).FitPages(chosen, margins)) return false;
  owner_.NotifyPagesChanged(false);
  return true;
}

bool PageEdits::InsertNumbers(const std::vector<unsigned>& pages, const Command::PageNumberSettings& settings) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return false;
  // Set by the recorder below, which runs only if the inserter hands over a step. It therefore
  // serves as the result, and the views are left alone when no page got a number.
  bool recorded = false;
  Tools::PageNumberInserter(*document, settings, [document, &recorded](std::unique_ptr<Core::RollableAction> step) {
    RecordStep(*document, std::move(step));
    recorded = true;
  }).InsertIntoPages(PagesOf(pages, *document));
  if (recorded) owner_.NotifyPagesChanged(false);
  return recorded;
}

int PageEdits::RemoveNumbers(const std::vector<unsigned>& pages) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document) return 0;
  owner_.ClearSelections();
  const int count =
      Tools::PageNumberRemover(*document, {}, StepRecorder(*document)).RemoveFromPages(PagesOf(pages, *document));
  if (count > 0) owner_.NotifyPagesChanged(false);
  return count;
}

void PageEdits::Insert(Core::Document& source, int position, const std::vector<int>& pages, bool adjust) {
  Core::Document* document = owner_.GetEditedDocument();
  if (!document || !document->GetColontitleManager() || pages.empty()) return;
  owner_.ClearSelections();
  const int count = static_cast<int>(pages.size());
  // Built before the insertion, from the places the pages will take: three pages after page 2 are
  // 3, 4 and 5, and with position -1 they are 0, 1 and 2.
  auto group = std::make_unique<Core::MultipleAction>();
  // The pages that appear after the insertion point: undo takes them out again.
  for (int i = 1; i <= count; ++i)
    group->Add(std::make_unique<Core::CDelete_Page_Action>(1, position + i, owner_.AnnotationsRefresh(false)));
  Core::InsertPageContext context(count);
  owner_.RunWithProgress(context, context,
                         Dialogs::DialogShortText(std::to_wstring(CommandId::kInsertPage), L"Insert") + L"...", [&] {
                           try {
                             document->InsertPages(source, position, pages, context);
                           } catch (const std::exception&) {
                             // The list is as it was; the empty step below changes nothing.
                           }
                           // Reached after a caught failure as well as after success, so the
                           // context is finished in both cases.
                           context.Finish();
                         });
  // Must follow the insertion, because the steps address the pages by their new numbers. They join
  // the same group, so one undo covers the insertion and the adjustment.
  if (adjust) AdjustInsertedPages(*document, position, count, *group);
  // Recorded as applied: the pages are in already, and applying the group would repeat the work.
  Record(*document, std::move(group), true);
  owner_.NotifyPagesChanged(true);
}

void PageEdits::AdjustInsertedPages(Core::Document& target, int position, int count, Core::MultipleAction& group) {
  // In front of the first page, the neighbour is the page pushed back by the insertion: with three
  // pages inserted it is page 3, and the new ones are 0 to 2. After page 4, the neighbour is 4
  // itself and the new ones start at 5.
  const int referenceIndex = position == -1 ? count : position;
  const auto* reference = dynamic_cast<const Core::Page*>(target.GetPage(referenceIndex));
  // Without a neighbour to copy from, the inserted pages keep their own size and rotation.
  if (!reference || referenceIndex < 0 || referenceIndex >= target.GetPageCount()) return;
  const int first = position == -1 ? 0 : position + 1;
  const Math::Rectangle box = reference->GetCropBox();
  const float width = box.right - box.left, height = box.top - box.bottom;
  // Applies each step at once, because the caller records the whole group as applied already.
  const auto add = [&](std::unique_ptr<Core::RollableAction> step) {
    step->Apply(&target);
    group.Add(std::move(step));
  };
  // One differing side is enough: a neighbour of 612 by 1008 resizes the inserted pages, one of
  // 612 by 792 adds no size step.
  if (width != kLetterWidth || height != kLetterHeight) {
    for (int index = first; index < first + count; ++index)
      add(std::make_unique<Core::PageSizeAction>(index, width, height));
  }
  if (const int rotation = reference->GetRotation(); rotation != 0) {
    for (int index = first; index < first + count; ++index)
      add(std::make_unique<Core::CRotate_Page_Action>(1, index, rotation));
  }
}

}  // namespace Documents::Edits
