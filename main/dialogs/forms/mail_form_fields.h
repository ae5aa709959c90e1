#pragma once
// What an e-mail button puts into the reader's mail program: the recipients, the subject and the
// message, and the button's script that hands them to mailForm. Each text goes into the script as
// a string literal of its own, so that quotes, backslashes and line breaks stay text.

#include <string>

namespace Dialogs {

struct MailFormFields {
  std::wstring to;
  std::wstring cc;
  std::wstring bcc;
  std::wstring subject;
  std::wstring message;

  // this.mailForm(false, to, cc, bcc, subject, message);
  std::wstring MailFormScript() const;
  // A double-quoted script string literal of the text.
  static std::wstring ScriptLiteral(const std::wstring& text);
};

}  // namespace Dialogs
