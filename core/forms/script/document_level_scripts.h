#pragma once
// The document-level scripts: the JavaScript actions of the catalog's JavaScript name tree, in the
// order of their names, each action's script and those of its Next chain. They define what the
// document's other scripts call, so they run before any of them (the open action included).

#include <string>
#include <vector>

namespace Core {
class Document;
}

namespace JavaScript {

// The scripts' texts in running order; an entry that is no JavaScript action, or an empty
// script, gives nothing.
std::vector<std::wstring> ReadDocumentLevelScripts(Core::Document& document);

}  // namespace JavaScript
