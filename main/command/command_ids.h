#pragma once
// The names of the command ids, by what they run. Each is declared once, with its number, group,
// action class, image and text, in main/command/commands.def; scripts/check-command-ids finds raw
// ids anywhere else in main/.

namespace CommandId {

#define KELO_COMMAND_DECLARATION "main/command/commands.def"
#include "main/command/command_id_rows.inc"

}  // namespace CommandId
