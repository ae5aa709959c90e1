#include "main/commands/text/text_size_action.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <sstream>

#include "core/textmodel/font_attributes.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/tool.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

TextSizeAction::TextSizeAction() {
  SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
               CommandId::kHighlight, CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid,
               CommandId::kUnderline, CommandId::kStrikeOut, CommandId::kBold, CommandId::kItalicize,
               CommandId::kFontGrow, CommandId::kFontShrink, CommandId::kTypeText, CommandId::kSaveFile,
               CommandId::kUndo, CommandId::kRedo});
}

bool TextSizeAction::ReadSize(const std::wstring& text, float& size) {
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  const float value = std::wcstof(begin, &end);
  if (end == begin || !std::isfinite(value)) return false;
  // "12abc" is no size either.
  while (*end != L'\0' && std::iswspace(static_cast<wint_t>(*end))) ++end;
  if (*end != L'\0') return false;
  size = value;
  return true;
}

std::wstring TextSizeAction::FormatSize(float size) {
  std::wostringstream out;
  out.precision(4);
  out << size;
  return out.str();
}

void TextSizeAction::GetValue(Command::ActionParams& out) {
  if (auto* size = dynamic_cast<Command::Params<float>*>(&out)) size->value = size_;
}

void TextSizeAction::Execute(const Command::ActionParams& params) {
  Command::ViewTextPort* view = Command::GetActiveView<Command::ViewTextPort>();
  if (!view) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  const auto* text = Command::AsParams<Command::CString>(params);
  if (text && permissions && permissions->IsAllowed(kChangeFonts, true)) {
    float size = -1.0f;
    if (!ReadSize(text->value, size) || size < 0) {
      // Refused: nothing changes, the box shows the size it had (none when it was not known).
      Refresh(Command::Params<Command::CString>(Command::CString(size_ < 0 ? std::wstring() : FormatSize(size_))));
      return;
    }
    if (size < kSmallestSize) size = kSmallestSize;
    size_ = size;
    Core::FontAttributes attributes;
    attributes.size = size;
    view->ApplyTextProperties(attributes);
  }
  Refresh(params);
}

void TextSizeAction::Update(const Command::ActionParams& params) {
  Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
  if (!tools) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  SetEnabled(permissions && permissions->IsOffered(kChangeFonts) &&
             (tools->GetTool() == Command::Tool::kEdit || tools->GetTool() == Command::Tool::kTypeText));
  if (const auto* text = Command::AsParams<Command::CString>(params)) {
    float size = -1.0f;
    size_ = text->value.empty() || !ReadSize(text->value, size) ? -1.0f : size;
  }
}

}  // namespace Commands
