#pragma once
// The icons of push buttons copied to the clipboard, kept for their paste: the record carries a
// token naming the icon in this program run, and a paste into the document the icon belongs to
// gives the new button the same picture. A token of another run, or of a document that is gone,
// names nothing. GUI thread only.

#include <memory>
#include <string>

namespace Core {
class Document;
class XObjectForm;
}  // namespace Core

namespace Annots {

class CopiedIcons {
 public:
  // The token of the document's icon; empty for no icon.
  static std::string Keep(const Core::Document& document, const std::shared_ptr<Core::XObjectForm>& icon);
  // The icon the token names when it belongs to the document; null otherwise.
  static std::shared_ptr<Core::XObjectForm> Find(const std::string& token, const Core::Document& document);
};

}  // namespace Annots
