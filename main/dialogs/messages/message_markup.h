#pragma once
// The markup of message texts: a link is written "{hl}", its text, "{hl=", its target and "}";
// anything that does not complete that form stays plain text. Line breaks are CR LF (counted
// once), LF, FF, CR, U+0085, U+2028 and U+2029.

#include <functional>
#include <string>

#include "main/dialogs/messages/message_text.h"

namespace Message {

// Calls `sink` once per line with the line and whether another line follows. An empty piece after
// a final break (or an empty text) is not passed on; empty pieces before or between breaks are.
void SplitLines(const std::wstring& text, const std::function<void(const std::wstring& line, bool more)>& sink);

// Appends a PlainText per line of `text`, with a LineSeparator after each line that another
// follows. With `followed` (more of the message comes behind this piece), a break that ends the
// piece also ends its line, so the next piece starts on a new one.
void SplitAndAdd(TextList& list, const std::wstring& text, bool followed = false);
// The same with HyperLink lines that all lead to `target`.
void SplitAndAdd(TextList& list, const std::wstring& text, const std::wstring& target, bool followed = false);

// Appends the elements of a marked-up message text to `list`. A link whose text and target are
// both empty adds nothing.
void ParseText(const std::wstring& text, TextList& list);

}  // namespace Message
