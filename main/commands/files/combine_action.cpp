#include "main/commands/files/combine_action.h"

#include <system_error>
#include <utility>

#include "main/command/actions/frame_accessors.h"
#include "main/command/file_open_port.h"
#include "main/commands/files/combine_port.h"
#include "main/convert/combine/combine_files_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Commands {

namespace {

CombinePort* installedCombinePort = nullptr;

}  // namespace

CombinePort* InstallCombinePort(CombinePort* port) { return std::exchange(installedCombinePort, port); }
CombinePort* GetCombinePort() { return installedCombinePort; }

void CombineAction::Execute(const Command::ActionParams&) {
  CombinePort* port = GetCombinePort();
  if (!Command::HasMainFrame() || !port) return;
  std::filesystem::path result;
  std::vector<Core::Document*> copied;
  {
    Converter::Combine::CombineFilesDialog dialog(port->DialogPorts(), Dialogs::SkinDialog::MainWindow());
    dialog.DoModal();
    result = dialog.Controller().ResultPath();
    copied = dialog.Controller().CopiedDocuments();
  }
  if (!result.empty()) {
    Command::FileOpenPort* files = Command::GetFileOpenManager();
    // The file is the document's from here on; one that did not open is not left behind.
    if (!files ||
        !files->OpenAsTemporary(result, Dialogs::DialogText(L"IDS_COMBINE_RESULT_TITLE", L"Combine Result"))) {
      std::error_code ignored;
      std::filesystem::remove(result, ignored);
    }
  }
  for (Core::Document* document : copied) port->ResetViews(*document);
}

void CombineAction::Update(const Command::ActionParams&) { SetEnabled(Command::HasMainFrame() && GetCombinePort()); }

}  // namespace Commands
