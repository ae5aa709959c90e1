#pragma once
// Running a SetOCGState action on the default configuration, the live one: each change in the
// action's order, a toggle from the state the changes before it left. Locked groups switch too
// (the lock keeps the user's hand off, not the document's). References that name no group are
// skipped.

namespace Core {

class OCProperties;
class PDFActionSetOCGState;

// Whether any group's state changed.
bool RunSetOCGStateAction(const PDFActionSetOCGState& action, const OCProperties& properties);

}  // namespace Core
