/*
 * Turns a worker's reports about a running save into a step number and a percentage that another
 * thread can read, and carries a cancel request back the other way. A Begin call sets the
 * increment where the step counts items, zeroes the percentage and publishes the step; the
 * matching Saved calls then add that increment. Step, percentage and cancel flag are atomics,
 * while the increments are plain floats that belong to the worker. Cancelling only sets a flag,
 * which takes effect when the worker next calls ThrowIfCancelled.
 */
#include "core/objects/write/save_context.h"

#include <cmath>
#include <utility>

#include "core/objects/base/core_exception.h"

namespace Core {
namespace {

using ChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using PropertyChangeEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

// The program's localiser is not part of the core; until one is handed in, a caption shows its
// key.
std::wstring KeyAsText(const std::wstring& key) { return key; }

// 100 / count; a step of no items never adds anything.
float IncrementFor(std::uint32_t count) { return count == 0 ? 0.0f : 100.0f / static_cast<float>(count); }

}  // namespace

SaveContext::SaveContext() : SaveContext(TextLookup{}) {}

// An empty function is replaced here, so lookup_ can be called without a test in GetText.
SaveContext::SaveContext(TextLookup lookup) : lookup_(lookup ? std::move(lookup) : TextLookup(&KeyAsText)) {}

// With three items the increment is about 33.33, so two saved items give 66.67 and the answer 67.
// Nothing caps the sum: reporting more items than were announced goes past 100.
int SaveContext::GetProgress() const { return static_cast<int>(std::lround(percent_.load())); }

std::wstring SaveContext::GetCaptionKey(std::int32_t step) {
  switch (step) {
    case StepPages: return L"IDS_SAVE_PAGES";
    case StepAttachments: return L"IDS_SAVE_ATTACHMENTS";
    case StepDocumentStructure: return L"IDS_SAVE_DOCUMENT_STRUCTURE";
    case StepFileStructure: return L"IDS_SAVE_FILE_STRUCTURE";
    case StepHeader: return L"IDS_SAVE_HEADER";
    case StepObjects: return L"IDS_SAVE_OBJECTS";
    case StepXrefTable: return L"IDS_SAVE_XREF_TABLE";
    case StepSignature: return L"IDS_SAVE_SIGNATURE";
    case StepFinish: return L"IDS_SAVE_FINISH";
    default: return {};
  }
}

std::wstring SaveContext::GetText() const {
  const std::wstring key = GetCaptionKey(step_.load());
  return key.empty() ? std::wstring() : lookup_(key);
}

bool SaveContext::Cancel() {
  // The flag is set before the event is fired, so an observer that asks IsCancelled in response
  // already gets true.
  cancelled_.store(true);
  Future::Fire(PropertyChangeEvent(this, PropertyCancelled));
  return cancelled_.load();
}

// The step is kept, so GetText and IsDone answer for the earlier step until the next Begin call.
void SaveContext::Reset() {
  percent_.store(0.0f);
  cancelled_.store(false);
  NotifyChange();
}

void SaveContext::BeginPages(std::uint32_t count) {
  pageIncrement_ = IncrementFor(count);
  BeginStep(StepPages);
}

void SaveContext::PageSaved() { AddPercent(pageIncrement_); }

void SaveContext::BeginAttachments(std::uint32_t count) {
  attachmentIncrement_ = IncrementFor(count);
  BeginStep(StepAttachments);
}

void SaveContext::AttachmentSaved() { AddPercent(attachmentIncrement_); }

void SaveContext::BeginDocumentStructure() {
  // This step counts as a single item, so one DocumentStructureSaved call takes it from 0 to 100.
  structureIncrement_ = 100.0f;
  BeginStep(StepDocumentStructure);
}

void SaveContext::DocumentStructureSaved() { AddPercent(structureIncrement_); }

void SaveContext::BeginFileStructure() { BeginStep(StepFileStructure); }

void SaveContext::BeginHeader() { BeginStep(StepHeader); }

void SaveContext::BeginObjects(std::uint32_t count) {
  objectIncrement_ = IncrementFor(count);
  BeginStep(StepObjects);
}

void SaveContext::ObjectSaved() { AddPercent(objectIncrement_); }

void SaveContext::BeginXrefTable() { BeginStep(StepXrefTable); }

void SaveContext::BeginSignature() { BeginStep(StepSignature); }

void SaveContext::SetComplete() {
  percent_.store(100.0f);
  NotifyChange();
}

void SaveContext::Finish() {
  // The percentage is stored before the step, so a thread that sees IsDone answer true also reads
  // 100.
  percent_.store(100.0f);
  step_.store(StepFinish);
  Future::Fire(PropertyChangeEvent(this, PropertyDone));
}

void SaveContext::ThrowIfCancelled(const char* function, const char* file, int line) const {
  if (!IsCancelled()) return;
  throw CCore_Exception(CoreError::SaveCancelled,
                        CCore_Exception::BuildMessage(file, function, line, "Abort save thread"));
}

void SaveContext::BeginStep(Step step) {
  // The percentage is cleared first, so that an observer never sees the new step with the old
  // step's percentage.
  percent_.store(0.0f);
  step_.store(step);
  NotifyChange();
}

void SaveContext::AddPercent(float increment) {
  // Only the worker writes the percentage, so a plain read-modify-write is enough.
  percent_.store(percent_.load() + increment);
  NotifyChange();
}

void SaveContext::NotifyChange() { ProgressModel::Fire(ChangeEvent(this)); }

}  // namespace Core
