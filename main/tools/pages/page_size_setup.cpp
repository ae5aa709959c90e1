/*
 * Resizes pages one after another and gathers each page's resize and annotation moves, already
 * applied, into one group that is recorded at the end. RunSinglePage does this on the caller's
 * thread; Start hands Run to worker_, which tells its observers through progress and property
 * events. The counters and flags are atomic because the worker and those observers share them.
 */
#include "main/tools/pages/page_size_setup.h"

#include <algorithm>

#include "common/math/rectangle.h"
#include "core/annots/annotation_actions/move_annotation_action.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/labels/pdf_page_labels.h"
#include "core/document/pages/page_size_action.h"
#include "core/page/page/page.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Tools {

namespace {

using ChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using PropertyEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

// The shift along one axis that brings [low, high] inside [0, room]; the low edge stays inside
// when the span is longer than the room.
float ShiftInto(float low, float high, float room) {
  if (low < 0) return -low;
  // Both candidates are moves towards zero, and max takes the shorter. With room 600, the span 580
  // to 630 gives max(-30, -580) = -30 and fits; 50 to 700 gives max(-100, -50) = -50, which stops
  // with the low edge at 0.
  if (high > room) return std::max(room - high, -low);
  return 0;
}

}  // namespace

PageSizeSetup::PageSizeSetup(std::vector<int> pages, const Math::Point& size, Core::Document& document, Ask ask,
                             PageStepRecord record)
    : pages_(std::move(pages)), size_(size), document_(document), ask_(std::move(ask)), record_(std::move(record)) {}

// The worker uses this object, so it has to end before the members go; destroying a joinable
// std::thread would also terminate the program.
PageSizeSetup::~PageSizeSetup() { Wait(); }

void PageSizeSetup::Start() {
  // A run still going owns the document until it has recorded its step.
  Wait();
  worker_ = std::thread([this] { Run(); });
}

// Not for the worker itself, such as from inside ask_ or an event handler: a thread can't join
// itself. Calling it again after the join does nothing.
void PageSizeSetup::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::wstring PageSizeSetup::QuestionText(int pageNumber) {
  std::wstring text = Dialogs::DialogText(
      L"IDS_PAGE_SETUP_ASK_CONTINUE",
      L"Some elements will be out of the field of view on page %1% after the size change. Continue?");
  if (const auto at = text.find(L"%1%"); at != std::wstring::npos) text.replace(at, 3, std::to_wstring(pageNumber));
  return text;
}

// Loads the page as a side effect. An index that yields no Core::Page counts as empty, so it is
// resized without a question.
bool PageSizeSetup::HasContent(int index) const {
  auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
  if (!page) return false;
  page->EnsureLoaded();
  const Core::Page::ContentLock hold(*page);
  return hold.GetContent().GetCount() > 0;
}

void PageSizeSetup::ResizePage(Core::MultipleAction& group, int index) {
  auto resize = std::make_unique<Core::PageSizeAction>(index, size_.x, size_.y);
  resize->Apply(&document_);
  group.Add(std::move(resize));
  auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
  if (!page) return;
  if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations())) {
    bool moved = false;
    for (const auto* list : {&annotations->GetMarkups(), &annotations->GetLinks(), &annotations->GetWidgets(),
                             &annotations->GetOthers()}) {
      for (const auto& annotation : *list) {
        if (!annotation || annotation->IsDeleted()) continue;
        Math::Rectangle before = annotation->GetPlacementRect();
        // The normalized copy serves only to measure the shift. `before` keeps the corner order as
        // it was, both for undo and as the base of the moved rectangle.
        Math::Rectangle rect = before;
        rect.Normalize();
        const float dx = ShiftInto(rect.left, rect.right, size_.x);
        // Measured downwards from the page's top, so that the top edge is the one kept inside when
        // the annotation is too tall. At height 800, a top of 900 and bottom of 850 become -100
        // and -50; the shift of 100 is negated to -100, and the top lands on 800.
        const float dy = -ShiftInto(size_.y - rect.top, size_.y - rect.bottom, size_.y);
        if (dx == 0 && dy == 0) continue;
        Math::Rectangle after = before;
        after.Offset(dx, dy);
        annotation->SetRect(after);
        annotation->SetModified(true);
        // The annotation has already been moved, so the action only notes the old rectangle for
        // undo.
        group.Add(std::make_unique<Core::CMove_Annotation_Action>(0, index, annotation, before));
        moved = true;
      }
    }
    if (moved) annotations->SetModified(true);
  }
  page->SetModified(true);
}

void PageSizeSetup::Record(std::unique_ptr<Core::MultipleAction> group) { record_(std::move(group)); }

void PageSizeSetup::RunSinglePage() {
  if (pages_.empty() || !document_.IsLoaded()) return;
  const int index = pages_.front();
  if (HasContent(index) && ask_(QuestionText(index + 1), false) == Answer::kNo) return;
  auto group = std::make_unique<Core::MultipleAction>();
  ResizePage(*group, index);
  Record(std::move(group));
}

void PageSizeSetup::Advance() {
  // Raised before the event, so an observer that asks for the progress in its handler sees the new
  // count.
  pagesDone_.fetch_add(1);
  ProgressModel::Fire(ChangeEvent(this));
}

bool PageSizeSetup::Run() {
  if (!document_.IsLoaded()) {
    done_.store(true);
    Future::Fire(PropertyEvent(this, PropertyDone));
    return false;
  }
  if (!pages_.empty()) {
    auto group = std::make_unique<Core::MultipleAction>();
    bool changeAll = false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const int index = pages_[i];
      // Once changeAll is set, HasContent is no longer called and the question is skipped.
      if (!changeAll && HasContent(index)) {
        const Answer answer = ask_(QuestionText(index + 1), true);
        if (answer == Answer::kNo) {
          // A refused page counts as done too, or the progress would fall behind the list.
          Advance();
          continue;
        }
        changeAll = answer == Answer::kChangeAll;
      }
      ResizePage(*group, index);
      // Tested after the resize, so a cancelled run still records the page in hand. The last page
      // leaves without Advance: four resized pages end at 75, and the done event reports the
      // finish.
      if (cancelled_.load() || i + 1 == pages_.size()) break;
      Advance();
    }
    // Nothing resized is nothing to undo.
    if (!group->IsEmpty()) Record(std::move(group));
  }
  done_.store(true);
  Future::Fire(PropertyEvent(this, PropertyDone));
  return true;
}

int PageSizeSetup::GetProgress() const {
  // Avoids dividing by zero. Otherwise two of three pages give 66.67, cut to 66.
  if (pages_.empty()) return 100;
  return static_cast<int>(100.0 / static_cast<double>(pages_.size()) * pagesDone_.load());
}

std::wstring PageSizeSetup::GetText() const {
  const int next = pagesDone_.load() + 1;
  std::wstring label;
  if (const Core::PDFPageLabels* labels = document_.GetPageLabels()) label = labels->GetLabel(next);
  if (label.empty()) label = std::to_wstring(next);
  return L"\"" + label + L"\" (" + Dialogs::DialogText(L"IDS_PAGE_", L"Page ") + std::to_wstring(next) + L" " +
         Dialogs::DialogText(L"IDS_OF", L" of ") + L" " + std::to_wstring(pages_.size()) + L") ";
}

// Only sets the flag for Run to read; false means the run was already cancelled or done.
bool PageSizeSetup::Cancel() {
  if (cancelled_.load() || done_.load()) return false;
  cancelled_.store(true);
  Future::Fire(PropertyEvent(this, PropertyCancelled));
  return true;
}

}  // namespace Tools
