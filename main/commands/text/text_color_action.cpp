#include "main/commands/text/text_color_action.h"

#include "core/textmodel/font_attributes.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/tool.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

TextColorAction::TextColorAction() {
  SubscribeTo({CommandId::kFontFace, CommandId::kBold, CommandId::kItalicize, CommandId::kTextColor,
               CommandId::kTextColorButton, CommandId::kTextSize, CommandId::kHighlight,
               CommandId::kHighlightColorButton, CommandId::kHighlightColorGrid, CommandId::kUnderline,
               CommandId::kStrikeOut, CommandId::kFontGrow, CommandId::kFontShrink, CommandId::kTypeText,
               CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo});
}

void TextColorAction::GetValue(Command::ActionParams& out) {
  if (auto* word = dynamic_cast<Command::Params<unsigned long>*>(&out)) word->value = color_ | 0xFF000000u;
  if (auto* attributes = dynamic_cast<Command::Params<Core::FontAttributes>*>(&out))
    attributes->value.SetColorRef(color_);
}

void TextColorAction::Execute(const Command::ActionParams& params) {
  Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
  if (!text) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (const auto* word = Command::AsParams<unsigned long>(params);
      word && permissions && permissions->IsAllowed(kChangeFonts, true)) {
    color_ = static_cast<std::uint32_t>(word->value) & 0x00FFFFFFu;
    Core::FontAttributes attributes;
    attributes.SetColorRef(color_);
    text->ApplyTextProperties(attributes);
  }
  Refresh(params);
}

void TextColorAction::Update(const Command::ActionParams& params) {
  if (const auto* word = Command::AsParams<unsigned long>(params)) color_ = static_cast<std::uint32_t>(word->value);
  if (const auto* attributes = Command::AsParams<Core::FontAttributes>(params))
    color_ = attributes->value.GetColorRef();
  Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
  if (!tools) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  SetEnabled(permissions && permissions->IsOffered(kChangeFonts) &&
             (tools->GetTool() == Command::Tool::kEdit || tools->GetTool() == Command::Tool::kTypeText));
}

}  // namespace Commands
