#pragma once
// Whether a document has scripts the engine must be running for: the program starts V8 only for
// documents that do (engine_control.h, EnableEngineOnDemand). A script met later (an open action,
// a link, a widget's trigger) starts it where it runs.

#include <vector>

namespace Core {
class AcroForm;
class Document;
class PDFActionTree;
}  // namespace Core

namespace JavaScript {

// Whether any of the trees holds a JavaScript action (null trees are passed over).
bool HoldsJavaScript(const std::vector<const Core::PDFActionTree*>& trees);
// Whether a field of the form, at any loaded level, has a JavaScript keystroke, format, validate
// or calculate action: its values and appearances go through scripts.
bool HasFieldScripts(Core::AcroForm& form);
// What a loaded document needs the engine for from its opening on: document-level scripts or
// field scripts.
bool NeedsScriptsAtOpen(Core::Document& document);

}  // namespace JavaScript
