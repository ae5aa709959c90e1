/*
 * Composes the mailForm call from five separately escaped literals, so a quote in one field cannot
 * end its argument early and shift the others.
 */
#include "main/dialogs/forms/mail_form_fields.h"

#include <cstdio>

namespace Dialogs {

std::wstring MailFormFields::ScriptLiteral(const std::wstring& text) {
  std::wstring literal = L"\"";
  for (const wchar_t c : text) {
    switch (c) {
      case L'"': literal += L"\\\""; break;
      case L'\\': literal += L"\\\\"; break;
      case L'\n': literal += L"\\n"; break;
      case L'\r': literal += L"\\r"; break;
      case L'\t': literal += L"\\t"; break;
      default:
        // Other controls and the two characters that end a line in a script: escaped.
        if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
          wchar_t escape[8];
          std::swprintf(escape, 8, L"\\u%04X", static_cast<unsigned>(c));
          literal += escape;
        } else {
          literal += c;
        }
    }
  }
  return literal + L"\"";
}

std::wstring MailFormFields::MailFormScript() const {
  // An empty field still yields "" in its place, so the arguments after it keep their positions.
  return L"this.mailForm(false, " + ScriptLiteral(to) + L", " + ScriptLiteral(cc) + L", " + ScriptLiteral(bcc) + L", " +
         ScriptLiteral(subject) + L", " + ScriptLiteral(message) + L");";
}

}  // namespace Dialogs
