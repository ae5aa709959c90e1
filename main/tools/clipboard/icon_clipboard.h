#pragma once
// A push button's icon on the clipboard by value, so that a paste into any document (or after
// the copied one is gone) gives the new button the same picture: a tag, the form's matrix, then a
// one-page carrier file whose page is the form (its content, resources and box).

#include <memory>
#include <string>

namespace Core {
class Document;
class XObjectForm;
}  // namespace Core

namespace Tools::IconClipboard {

// The data of the source's icon; empty for no icon or one that cannot be written.
std::string Encode(Core::Document& source, const std::shared_ptr<Core::XObjectForm>& icon);
// A new form of `target` made from the data; null for data that does not read.
std::shared_ptr<Core::XObjectForm> Decode(const std::string& data, Core::Document& target);

}  // namespace Tools::IconClipboard
