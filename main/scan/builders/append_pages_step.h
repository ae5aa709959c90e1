#pragma once
// Scanned pages appended to an open document as one undoable step: undo takes them all out again,
// redo puts them back after the document's last page.

#include <functional>

namespace Core {
class Document;
}

namespace Scanner {

// Every page of `source` after the target's last page, recorded in the target's history and the
// target marked modified; `refresh` runs after the insertion and after each undo and redo. False,
// with nothing recorded, when the pages could not be inserted.
bool AppendPagesAsOneStep(Core::Document& target, Core::Document& source, std::function<void()> refresh);

}  // namespace Scanner
