#pragma once
// Writes the assistant's answers into the first page of a form just opened from a template: the
// company block and the conference block as text, an e-mail button and a print button (a picture
// from a button template under a link that runs a script), the company logo, and today's date in
// the field named "date". The new form has nothing to undo afterwards. A button template or a logo
// that cannot be read raises std::runtime_error; what was written before stays. GUI thread only.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "main/document/forms/form_template_answers.h"

namespace Core {
class Document;
}

namespace Documents {

// Where the template of a name ("SubmitByeEmail", "PrintForm") is; empty when there is none.
using TemplatePaths = std::function<std::filesystem::path(const std::string& name)>;

// Places fixed on the first page, in its user space.
namespace NewFormLayout {
inline constexpr float kCompanyX = 112, kCompanyY = 760, kCompanyWidth = 250;
// Right of the company block and below the buttons.
inline constexpr float kConferenceX = 370, kConferenceY = 730, kConferenceWidth = 200;
inline constexpr float kTextSize = 10;
inline constexpr float kButtonBottom = 740, kEmailButtonRight = 460, kPrintButtonRight = 570;
inline constexpr float kLogoLeft = 43, kLogoBottom = 702, kLogoSize = 58;
}  // namespace NewFormLayout

void FillNewForm(Core::Document& document, const FormTemplateAnswers& answers, const TemplatePaths& templates);

// The company block's lines: the name; the address, city and state joined by ", "; the country
// and the zip; the phone and the fax; the website; empty ones left out.
std::vector<std::wstring> CompanyLines(const FormTemplateAnswers& answers);
// The e-mail button's script, the address written as the content of a script string.
std::wstring EmailScript(const std::wstring& address);

}  // namespace Documents
