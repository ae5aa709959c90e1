#pragma once
// Create PDF from a file (2367) and from a Word (2664), spreadsheet (2665) or presentation (2666)
// file: the open-file dialog with the kinds the program converts, the office kinds only while the
// office suite can convert them. The office commands are shown only then.

#include <initializer_list>
#include <vector>

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/file_open_port.h"
#include "main/command/settings/file_kind.h"
#include "main/commands/table/command_action.h"

namespace Commands {

inline bool IsWordAvailable() {
  const Command::ApplicationPort* application = Command::GetApplication();
  return application && application->IsWordAvailable();
}
inline bool IsExcelAvailable() {
  const Command::ApplicationPort* application = Command::GetApplication();
  return application && application->IsExcelAvailable();
}
inline bool IsPowerPointAvailable() {
  const Command::ApplicationPort* application = Command::GetApplication();
  return application && application->IsPowerPointAvailable();
}

// The filter of 2367: every file, every supported kind, the office kinds that convert, then the
// images, text and comic books.
inline Command::FileFilterMap ImportFilters() {
  Command::FileFilterMap filters =
      Command::FileKind::Filters({Command::FileKind::kAllFiles, Command::FileKind::kAllSupported});
  std::vector<int> office;
  if (IsWordAvailable()) office.push_back(Command::FileKind::kWord);
  if (IsExcelAvailable()) office.push_back(Command::FileKind::kExcel);
  if (IsPowerPointAvailable()) office.push_back(Command::FileKind::kPowerPoint);
  for (const int kind : office) filters.merge(Command::FileKind::Filters({kind}));
  filters.merge(Command::FileKind::Filters({Command::FileKind::kBitmap, Command::FileKind::kJpeg,
                                            Command::FileKind::kGif, Command::FileKind::kPng, Command::FileKind::kTiff,
                                            Command::FileKind::kText, Command::FileKind::kComicBook}));
  return filters;
}

class ImportAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::FileOpenPort* files = Command::GetFileOpenManager()) files->OpenWithDialog(ImportFilters());
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::HasMainFrame());
    SetVisible(Command::HasMainFrame());
  }
};

// One office kind; `available` tells whether the suite converts it.
class ImportOfficeAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (!Command::HasMainFrame()) return;
    if (Command::FileOpenPort* files = Command::GetFileOpenManager())
      files->OpenWithDialog(Command::FileKind::Filters({kind_}));
  }
  void Update(const Command::ActionParams&) override {
    const bool shown = Command::HasMainFrame() && available_();
    SetEnabled(shown);
    SetVisible(shown);
  }

 protected:
  ImportOfficeAction(int kind, bool (*available)()) : kind_(kind), available_(available) {}

 private:
  const int kind_;
  bool (*const available_)();
};

class ImportWordAction : public ImportOfficeAction {
 public:
  ImportWordAction() : ImportOfficeAction(Command::FileKind::kWord, &IsWordAvailable) {}
};

class ImportExcelAction : public ImportOfficeAction {
 public:
  ImportExcelAction() : ImportOfficeAction(Command::FileKind::kExcel, &IsExcelAvailable) {}
};

class ImportPowerpointAction : public ImportOfficeAction {
 public:
  ImportPowerpointAction() : ImportOfficeAction(Command::FileKind::kPowerPoint, &IsPowerPointAvailable) {}
};

}  // namespace Commands
