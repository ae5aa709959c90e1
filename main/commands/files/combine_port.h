#pragma once
// What the combine command (2374) needs of the program: the combine dialog's ports over the open
// documents, the user's questions and the converters, and the reset of an open document's views.
// The start-up code installs the program's port; until then the command stays disabled. Tests
// install their own.

#include "main/convert/combine/combine_files_controller.h"

namespace Core {
class Document;
}

namespace Commands {

class CombinePort {
 public:
  virtual ~CombinePort() = default;
  // The ports a new combine dialog starts with (its own post, changes, end and progress aside).
  virtual Converter::Combine::CombineFilesController::Ports DialogPorts() = 0;
  // An open document combined from a copy of its unsaved state: its views drop their selection.
  virtual void ResetViews(Core::Document& document) = 0;
};

// Replaces the installed port and returns the previous one; null uninstalls.
CombinePort* InstallCombinePort(CombinePort* port);
CombinePort* GetCombinePort();

}  // namespace Commands
