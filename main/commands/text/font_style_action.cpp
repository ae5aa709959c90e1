/*
 * Turns a press of bold or italic into a style the text's font really has, and keeps both buttons
 * in line with the faces that exist. Execute and Update both start from the four flags of
 * VariantStyles. Execute toggles its own check first; ComputeStyle then reads both buttons'
 * checks, bends the pair towards an existing face and writes both back before the style goes to
 * the view. The two commands reach each other through the action registry, so a press of one may
 * change the other's check.
 */
#include "main/commands/text/font_style_action.h"

#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/tool.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

namespace {

// Indexes into Styles and also the style numbers ComputeStyle returns, so the values are fixed:
// bold 1 plus italic 2 gives bold italic 3.
enum Style : std::size_t { kRegular = 0, kBoldFace = 1, kItalicFace = 2, kBoldItalic = 3 };

bool Exists(const FontStyleAction::Styles& styles, bool bold, bool italic) {
  if (bold && italic) return styles[kBoldItalic];
  if (bold) return styles[kBoldFace];
  if (italic) return styles[kItalicFace];
  return styles[kRegular];
}

}  // namespace

// Both lists name the same commands, except that bold lists italic and italic lists bold, since a
// press of one may flip the other.
FontStyleAction::FontStyleAction(bool bold) : bold_(bold) {
  if (bold)
    SubscribeTo({CommandId::kFontFace, CommandId::kItalicize, CommandId::kTextColor, CommandId::kTextColorButton,
                 CommandId::kTextColorGrid, CommandId::kTextSize, CommandId::kFontGrow, CommandId::kFontShrink,
                 CommandId::kTypeText, CommandId::kHighlight, CommandId::kHighlightColorButton,
                 CommandId::kHighlightColorGrid, CommandId::kUnderline, CommandId::kStrikeOut, CommandId::kSaveFile,
                 CommandId::kUndo, CommandId::kRedo});
  else
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kTextSize, CommandId::kHighlight, CommandId::kHighlightColorButton,
                 CommandId::kHighlightColorGrid, CommandId::kUnderline, CommandId::kStrikeOut, CommandId::kBold,
                 CommandId::kFontGrow, CommandId::kFontShrink, CommandId::kTypeText, CommandId::kSaveFile,
                 CommandId::kUndo, CommandId::kRedo});
}

FontStyleAction::Styles FontStyleAction::VariantStyles(Command::ViewTextPort& text, bool& fromFamily,
                                                       Core::FontFamily& family) {
  fromFamily = false;
  Command::DocumentPort* document = Command::GetActiveDocument();
  if (!document || !document->IsLoaded()) return {};
  // An answer here leaves fromFamily false, so Execute sends the style alone and does not put the
  // font-face command's family on the selected text.
  if (const auto selected = text.GetSelectionFontStyles()) return *selected;
  const std::shared_ptr<Command::Action> face = Command::ActionRegistry::Get(CommandId::kFontFace);
  if (!face) return {};
  Command::Params<Core::FontFamily> shown{Core::FontFamily()};
  face->GetValue(shown);
  if (shown.value.name.empty()) return {};
  const auto styles = text.GetFontFamilyStyles(shown.value);
  if (!styles) return {};
  // Set only once the family's faces are known: the earlier returns leave it false and the
  // caller's family untouched.
  fromFamily = true;
  family = shown.value;
  return *styles;
}

std::int32_t FontStyleAction::ComputeStyle(bool bold, const Styles& styles) {
  const std::shared_ptr<Command::Action> boldAction = Command::ActionRegistry::Get(CommandId::kBold),
                                         italicAction = Command::ActionRegistry::Get(CommandId::kItalicize);
  if (!boldAction || !italicAction) return Core::FontAttributes::kKeepStyle;
  // A button is enabled when one face has its trait and another lacks it. With regular and bold
  // alone, bold is enabled and italic is not.
  boldAction->SetEnabled((styles[kBoldFace] || styles[kBoldItalic]) && (styles[kRegular] || styles[kItalicFace]));
  italicAction->SetEnabled((styles[kItalicFace] || styles[kBoldItalic]) && (styles[kRegular] || styles[kBoldFace]));
  bool b = boldAction->IsChecked();
  bool i = italicAction->IsChecked();
  // A combination the family lacks: the other button gives way once.
  bool otherChanged = false;
  // At most one flip, so the loop ends even when neither pair exists. With regular, italic and
  // bold italic, pressing bold on plain text asks for bold alone, which is missing; italic comes
  // on and the result is 3.
  while (!Exists(styles, b, i) && !otherChanged) {
    if (bold)
      i = !i;
    else
      b = !b;
    otherChanged = true;
  }
  boldAction->SetChecked(b);
  italicAction->SetChecked(i);
  return b && i ? 3 : b ? 1 : i ? 2 : 0;
}

void FontStyleAction::Execute(const Command::ActionParams& params) {
  Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
  Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
  if (!text || !tools) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (!permissions || !permissions->IsAllowed(kChangeFonts, true)) return;
  // Must come before ComputeStyle, which takes the checks as the state now wanted.
  ToggleChecked();
  bool fromFamily = false;
  Core::FontFamily family;
  const Styles styles = VariantStyles(*text, fromFamily, family);
  Core::FontAttributes attributes;
  attributes.style = ComputeStyle(bold_, styles);
  if (fromFamily && attributes.HasStyle()) attributes.family = family;
  text->ApplyTextProperties(attributes);
  Refresh(params);
}

void FontStyleAction::Update(const Command::ActionParams&) {
  Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
  Command::ViewTextPort* text = ActiveViewOrDisable<Command::ViewTextPort>();
  if (!tools || !text) return;
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (!permissions || !permissions->IsOffered(kChangeFonts)) {
    Disable();
    return;
  }
  if (tools->GetTool() != Command::Tool::kEdit && tools->GetTool() != Command::Tool::kTypeText) {
    SetEnabled(false);
    return;
  }
  bool fromFamily = false;
  Core::FontFamily family;
  const Styles styles = VariantStyles(*text, fromFamily, family);
  const std::size_t own = bold_ ? kBoldFace : kItalicFace;
  bool enabled = true;
  bool force = false;
  if (!styles[own] && !styles[kBoldItalic])
    enabled = false;
  else if (!styles[kRegular])
    force = true;
  int count = 0;
  for (const bool has : styles) count += has ? 1 : 0;
  if (count < 2) enabled = false;
  // Bold and italic alone pass the count of two, but going from one to the other changes both
  // traits at once, so neither command is offered. Both are still checked below, as regular is
  // missing.
  if (!styles[kRegular] && !styles[kBoldItalic] && styles[kBoldFace] && styles[kItalicFace]) enabled = false;
  SetEnabled(enabled);
  // The command is never unchecked here: the text may still be in the style.
  if (force) Check();
}

}  // namespace Commands
