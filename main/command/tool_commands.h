#pragma once
// The view's tools as commands: one exclusive group, each command showing checked while the view
// holds its tool. A command of the group that runs refreshes the whole group and the commands
// whose state follows the tool, so a newly current tool and the one it replaced both show it.

#include <optional>

#include "main/command/command_ids.h"
#include "main/command/tool.h"

namespace Command {

struct ToolCommand {
  int command;
  int tool;
};

// Every command that makes a tool current. The split buttons of the text markups and the
// clipping tool's second entry take the same tool as their main command; the shape popup's
// entries take the line, rectangle, circle and shape tools.
inline constexpr ToolCommand kToolCommands[] = {
    {CommandId::kHandMode, Tool::kHand},
    {CommandId::kCopyMode, Tool::kSelectText},
    {CommandId::kEditMode, Tool::kEdit},
    {CommandId::kSnapshot, Tool::kSnapshot},
    {CommandId::kSticker, Tool::kNote},
    {CommandId::kHighlight, Tool::kHighlight},
    {CommandId::kHighlightSplit, Tool::kHighlight},
    {CommandId::kUnderline, Tool::kUnderline},
    {CommandId::kUnderlineSplit, Tool::kUnderline},
    {CommandId::kStrikeOut, Tool::kStrikeOut},
    {CommandId::kStrikeOutSplit, Tool::kStrikeOut},
    {CommandId::kLink, Tool::kLink},
    {CommandId::kStamp, Tool::kStamp},
    {CommandId::kPencil, Tool::kPencil},
    {CommandId::kSignature, Tool::kSignatureField},
    {CommandId::kAddTextField, Tool::kTextField},
    {CommandId::kAddPushButton, Tool::kPushButton},
    {CommandId::kAddEmailButton, Tool::kEmailButton},
    {CommandId::kAddSubmitButton, Tool::kSubmitButton},
    {CommandId::kAddPrintButton, Tool::kPrintButton},
    {CommandId::kAddCheckBox, Tool::kCheckBox},
    {CommandId::kAddRadioButton, Tool::kRadioButton},
    {CommandId::kAddListBox, Tool::kListBox},
    {CommandId::kAddComboBox, Tool::kComboBox},
    {CommandId::kSetTabOrder, Tool::kTabOrder},
    {CommandId::kClipping, Tool::kClipping},
    {CommandId::kSetClip, Tool::kClipping},
    {CommandId::kCrop, Tool::kCrop},
    {CommandId::kRectangle, Tool::kRectangle},
    {CommandId::kEllipse, Tool::kCircle},
    {CommandId::kLine, Tool::kLine},
    {CommandId::kShapes, Tool::kShape},
    {CommandId::kTypeText, Tool::kTypeText},
};

// The commands that are not tools but whose state follows the tool: the text formatting of the
// type-text and markup tools, the pencil's colours, what the clipping and crop tools switch off
// (pasting, images, resolutions, the page commands, saving) and the history.
inline constexpr int kToolFollowers[] = {
    CommandId::kFontFace,
    CommandId::kTextColor,
    CommandId::kTextColorButton,
    CommandId::kTextColorGrid,
    CommandId::kTextSize,
    CommandId::kHighlightColorButton,
    CommandId::kHighlightColorGrid,
    CommandId::kBold,
    CommandId::kItalicize,
    CommandId::kFontGrow,
    CommandId::kFontShrink,
    CommandId::kPencilColorButton,
    CommandId::kPencilColorGrid,
    CommandId::kInsertImage,
    CommandId::kPaste,
    CommandId::kCut,
    CommandId::kImportClipboardToPdf,
    CommandId::kCustomResolution,
    CommandId::kWebResolution,
    CommandId::kOfficeResolution,
    CommandId::kPrintResolution,
    CommandId::kInsertPage,
    CommandId::kMovePage,
    CommandId::kDeletePage,
    CommandId::kExtractPages,
    CommandId::kRotatePage,
    CommandId::kPageBackground,
    CommandId::kPageMarginChange,
    CommandId::kPageSizeChange,
    CommandId::kPageNumber,
    CommandId::kSaveFile,
    CommandId::kSaveFileAs,
    CommandId::kUndo,
    CommandId::kRedo,
};

// The tool a command makes current; none for a command outside the group.
constexpr std::optional<int> ToolOfCommand(int command) {
  for (const ToolCommand& entry : kToolCommands) {
    if (entry.command == command) return entry.tool;
  }
  return std::nullopt;
}

// The first command of the group that makes `tool` current; none for a tool without a command.
constexpr std::optional<int> CommandOfTool(int tool) {
  for (const ToolCommand& entry : kToolCommands) {
    if (entry.tool == tool) return entry.command;
  }
  return std::nullopt;
}

}  // namespace Command
