#pragma once
// Web and e-mail addresses written in plain page text (not link annotations): the address in the
// word under a view point and the rectangle of its characters. Only what the link opener accepts
// is answered: http and https addresses ("www." ones get "http://") and mail addresses (with
// "mailto:" in front); ftp, file and telnet addresses are no links here. The caret is left where
// it was. GUI thread.

#include <string>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Core {
class Document;
}

namespace View {
class DocumentView;
}

namespace Tools {

class TextLinkHandler {
 public:
  TextLinkHandler(View::DocumentView& view, Core::Document& document) : view_(view), document_(document) {}

  // The address under the client point and its characters' rectangle in view space, top above
  // bottom; empty where there is none.
  std::wstring FindLinkAt(const Math::Point& point, Math::Rectangle& rect) const;
  // The address as found in the text of a word (empty when it holds none): the web address
  // first, else the mail address; `position` and `length` tell where it lies in the word.
  static std::wstring FindAddress(const std::wstring& word, std::size_t& position, std::size_t& length);

 private:
  View::DocumentView& view_;
  Core::Document& document_;
};

}  // namespace Tools
