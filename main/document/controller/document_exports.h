#pragma once
// The conversions a document hands its export commands to: each runs its dialog over the document
// (named by `title` when it was never saved) from the 0-based page and, on OK, its converter; true
// when the dialog ended with OK. The conversion layer above fills them in; without one the command
// does nothing.

#include <functional>
#include <string>

namespace Core {
class Document;
}

namespace Documents {

struct DocumentExports {
  using ToFile =
      std::function<bool(Core::Document& document, const std::wstring& title, const std::wstring& target, int page)>;
  ToFile toWord;
  ToFile toExcel;
  ToFile toHtml;
  ToFile toTxt;
  std::function<bool(Core::Document& document, const std::wstring& title, int page)> images;
};

}  // namespace Documents
