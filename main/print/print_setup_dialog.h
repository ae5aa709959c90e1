#pragma once
// Print setup: the printer that print jobs start on, chosen among the print server's queues. Its
// choice becomes the user's default printer (the print server keeps it). GUI thread only.

#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"
#include "platform/print_server.h"

namespace Printing {

class PrintSetupDialog : public Dialogs::SkinDialog {
 public:
  static constexpr int GroupId = 1075, NameLabelId = 1093, PrinterId = 1136, StatusLabelId = 1095, StatusId = 1099;

  explicit PrintSetupDialog(std::vector<Platform::PrintServer::Destination> printers,
                            Platform::Ui::Window* parent = nullptr);

  // The chosen printer after Ok; empty when there is none.
  const std::string& Chosen() const { return chosen_; }

  // Runs the dialog over the server's queues and makes the chosen one the user's default; false
  // when the list cannot be read or the choice not kept (reported), or cancelled.
  static bool Run(Platform::Ui::Window* parent);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ShowStatus();

  std::vector<Platform::PrintServer::Destination> printers_;
  std::string chosen_;
};

}  // namespace Printing
