/*
 * Applies a picked font family to the active view's text and keeps it in family_, which GetValue
 * reports. Execute stores the family first, then BuildProperties combines it with the colour,
 * size, bold and italic state of other registered commands. Update decides availability from the
 * permission and the current tool, and also takes over a family passed to it.
 */
#include "main/commands/text/font_face_action.h"

#include <array>
#include <optional>

#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/tool.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"

namespace Commands {

FontFaceAction::FontFaceAction() {
  // The text group's commands, the markup commands, then save, undo and redo.
  SubscribeTo({CommandId::kBold, CommandId::kItalicize, CommandId::kFontFace, CommandId::kTextColor,
               CommandId::kTextColorButton, CommandId::kTextColorGrid, CommandId::kTextSize, CommandId::kFontGrow,
               CommandId::kFontShrink, CommandId::kTypeText, CommandId::kHighlight, CommandId::kHighlightColorButton,
               CommandId::kHighlightColorGrid, CommandId::kUnderline, CommandId::kStrikeOut, CommandId::kSaveFile,
               CommandId::kUndo, CommandId::kRedo});
}

void FontFaceAction::GetValue(Command::ActionParams& out) {
  // Parameters of another type fail the cast and are left untouched.
  if (auto* family = dynamic_cast<Command::Params<Core::FontFamily>*>(&out)) family->value = family_;
}

void FontFaceAction::Execute(const Command::ActionParams& params) {
  Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
  Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
  if (!text || !tools) return;
  const auto* family = Command::AsParams<Core::FontFamily>(params);
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  if (family && permissions && permissions->IsAllowed(kChangeFonts, true)) {
    // Must be set before BuildProperties runs, since that reads the family from family_ and not
    // from the parameters.
    family_ = family->value;
    text->ApplyTextProperties(BuildProperties(*text));
    if (Command::FramePort* frame = Command::GetMainFrame()) frame->ShowCaretTextAttributes();
  }
  // Reached also when no family was passed or the permission was refused, so the shown state is
  // brought up to date either way.
  Refresh(params);
}

void FontFaceAction::Update(const Command::ActionParams& params) {
  if (Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>()) {
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (permissions && permissions->IsOffered(kChangeFonts)) {
      SetEnabled(tools->GetTool() == Command::Tool::kEdit || tools->GetTool() == Command::Tool::kTypeText);
      // Only a gallery that can be opened is refilled: listing the installed faces the first time
      // takes a while, which a document opened with the hand tool does not wait for.
      if (IsEnabled())
        if (Command::FramePort* frame = Command::GetMainFrame()) frame->RefillFontFaceItems();
    } else {
      Disable();
    }
  }
  // Stands outside the checks above, so a passed family is remembered even while the command is
  // disabled.
  if (const auto* family = Command::AsParams<Core::FontFamily>(params)) family_ = family->value;
}

namespace {

// The first style of `order` the family has; keep when it has none.
std::int32_t FirstOf(const std::array<bool, 4>& has, std::initializer_list<std::int32_t> order) {
  // The entries index `has`, so they must lie in 0 to 3. With only styles 1 and 3 present, the
  // order {0, 3, 1, 2} gives 3, while {0, 1, 2, 3} gives 1.
  for (std::int32_t style : order)
    if (has[static_cast<std::size_t>(style)]) return style;
  return Core::FontAttributes::kKeepStyle;
}

}  // namespace

Core::FontAttributes FontFaceAction::BuildProperties(Command::ViewTextPort& text) const {
  Core::FontAttributes attributes;
  Command::DocumentPort* document = Command::GetActiveDocument();
  if (!document || !document->IsLoaded()) return attributes;
  if (const std::shared_ptr<Command::Action> color = Command::ActionRegistry::Get(CommandId::kTextColorGrid)) {
    Command::Params<Core::FontAttributes> shown{Core::FontAttributes()};
    color->GetValue(shown);
    attributes.color = shown.value.color;
  }
  if (const std::shared_ptr<Command::Action> size = Command::ActionRegistry::Get(CommandId::kTextSize)) {
    // Starts at the keep value, so the size is kept if the command writes nothing into it.
    Command::Params<float> shown(Core::FontAttributes::kKeepSize);
    size->GetValue(shown);
    attributes.size = shown.value;
  }
  const std::shared_ptr<Command::Action> bold = Command::ActionRegistry::Get(CommandId::kBold),
                                         italic = Command::ActionRegistry::Get(CommandId::kItalicize);
  // From here on an early return still carries the colour and size gathered above, but leaves
  // family and style at their defaults.
  if (!bold || !italic || family_.name.empty()) return attributes;
  const std::optional<std::array<bool, 4>> styles = text.GetFontFamilyStyles(family_);
  if (!styles) return attributes;
  const std::array<bool, 4>& has = *styles;
  attributes.family = family_;
  if (text.HasTextSelection()) {
    // A disabled button counts as off, even if it is checked. With both on and a family that has
    // only styles 0 and 1, the test for 3 fails and style 1 is chosen.
    const bool boldOn = bold->IsEnabled() && bold->IsChecked(), italicOn = italic->IsEnabled() && italic->IsChecked();
    if (boldOn && italicOn && has[3]) {
      attributes.style = 3;
    } else if (boldOn && has[1]) {
      attributes.style = 1;
    } else if (italicOn && has[2]) {
      attributes.style = 2;
    } else {
      attributes.style = FirstOf(has, {0, 3, 1, 2});
    }
  } else {
    // Without a selection both commands are refreshed first, because the enabled and checked
    // states read below decide the style.
    bold->Refresh(Command::EmptyParams);
    italic->Refresh(Command::EmptyParams);
    if (bold->IsEnabled() || italic->IsEnabled()) {
      attributes.style = bold->IsChecked() ? 1 : italic->IsChecked() ? 2 : 0;
    } else {
      attributes.style = FirstOf(has, {0, 1, 2, 3});
    }
  }
  return attributes;
}

}  // namespace Commands
