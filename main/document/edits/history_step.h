#pragma once
// Where the edits of a document record what they did: one step of its undo history. The page
// edits (unless the header/footer manager records the step), the page jobs (through the recorder
// they are handed), the scanner's appended pages, the edit tools' saved view rotation and the
// panes' bookmark and attachment edits record here rather than each pushing onto the history.

#include <memory>

#include "main/tools/pages/page_step_record.h"

namespace Core {
class Document;
class RollableAction;
}  // namespace Core

namespace Documents::Edits {

// `step` has been applied: it becomes the newest step of the document's history, dropping the
// steps undone before it.
void RecordStep(Core::Document& document, std::unique_ptr<Core::RollableAction> step);
// Applies `step` to the document, then records it.
void ApplyStep(Core::Document& document, std::unique_ptr<Core::RollableAction> step);
// RecordStep on the document, for a page job that hands its applied step to a recorder. The
// document outlives the recorder.
Tools::PageStepRecord StepRecorder(Core::Document& document);

}  // namespace Documents::Edits
