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
  const ApplicationPort* application = GetApplication();
  return application && application->IsWordAvailable();
}
inline bool IsExcelAvailable() {
  const ApplicationPort* application = GetApplication();
  return application && application->IsExcelAvailable();
}
inline bool IsPowerPointAvailable() {
  const ApplicationPort* application = GetApplication();
  return application && application->IsPowerPointAvailable();
}

// The filter of 2367: every file, every supported kind, the office kinds that convert, then the
// images, text and comic books.
inline FileFilterMap ImportFilters() {
  FileFilterMap filters = FileKind::Filters({FileKind::kAllFiles, FileKind::kAllSupported});
  std::vector<int> office;
  if (IsWordAvailable()) office.push_back(FileKind::kWord);
  if (IsExcelAvailable()) office.push_back(FileKind::kExcel);
  if (IsPowerPointAvailable()) office.push_back(FileKind::kPowerPoint);
  for (const int kind : office) filters.merge(FileKind::Filters({kind}));
  filters.merge(FileKind::Filters({FileKind::kBitmap, FileKind::kJpeg, FileKind::kGif, FileKind::kPng, FileKind::kTiff,
                                   FileKind::kText, FileKind::kComicBook}));
  return filters;
}

class ImportAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    if (FileOpenPort* files = GetFileOpenManager()) files->OpenWithDialog(ImportFilters());
  }
  void Update(const ActionParams&) override {
    SetEnabled(HasMainFrame());
    SetVisible(HasMainFrame());
  }
};

// One office kind; `available` tells whether the suite converts it.
class ImportOfficeAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    if (!HasMainFrame()) return;
    if (FileOpenPort* files = GetFileOpenManager()) files->OpenWithDialog(FileKind::Filters({kind_}));
  }
  void Update(const ActionParams&) override {
    const bool shown = HasMainFrame() && available_();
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
  ImportWordAction() : ImportOfficeAction(FileKind::kWord, &IsWordAvailable) {}
};

class ImportExcelAction : public ImportOfficeAction {
 public:
  ImportExcelAction() : ImportOfficeAction(FileKind::kExcel, &IsExcelAvailable) {}
};

class ImportPowerpointAction : public ImportOfficeAction {
 public:
  ImportPowerpointAction() : ImportOfficeAction(FileKind::kPowerPoint, &IsPowerPointAvailable) {}
};

}  // namespace Commands
