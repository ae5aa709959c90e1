#pragma once
// The export commands of group 2222 (Word 2370, spreadsheet 2373, HTML 2371, plain text 2692,
// images 2372): each converts the active document from the view's current page once its
// permission kind allows it and the document has loaded, then refreshes itself. Shown enabled
// with an active view whose kind has not been silenced, unless the document is in ".wwf" form.

#include <string>

#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_document_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class ConvertDocumentAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!view || !pages || !permissions || !permissions->IsAllowed(kind_, true)) return;
    if (Command::DocumentPort* document = LoadedActiveDocument()) {
      // The view counts pages from 1, the conversions from 0.
      Convert(*document, pages->GetCentralPage() - 1);
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    const Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    SetEnabled(Command::HasActiveDocumentView() && permissions && permissions->IsOffered(kind_) &&
               !Command::IsActiveDocumentWwf());
  }

 protected:
  explicit ConvertDocumentAction(unsigned kind) : kind_(kind) {}
  // The conversion's dialog, then its converter; the command does not ask how it ended.
  virtual void Convert(Command::DocumentPort& document, int page) = 0;

 private:
  const unsigned kind_;
};

class ConvertToMSWordAction : public ConvertDocumentAction {
 public:
  ConvertToMSWordAction() : ConvertDocumentAction(Command::Permission::kConvertToWord) {}

 protected:
  void Convert(Command::DocumentPort& document, int page) override { document.ConvertToWord({}, page); }
};

class ConvertToMSExcelAction : public ConvertDocumentAction {
 public:
  ConvertToMSExcelAction() : ConvertDocumentAction(Command::Permission::kConvertToExcel) {}

 protected:
  void Convert(Command::DocumentPort& document, int page) override { document.ConvertToExcel({}, page); }
};

class ConvertToHtmlAction : public ConvertDocumentAction {
 public:
  ConvertToHtmlAction() : ConvertDocumentAction(Command::Permission::kConvertToHtml) {}

 protected:
  void Convert(Command::DocumentPort& document, int page) override { document.ConvertToHtml({}, page); }
};

class ConvertToTxtAction : public ConvertDocumentAction {
 public:
  ConvertToTxtAction() : ConvertDocumentAction(Command::Permission::kConvertToTxt) {}

 protected:
  void Convert(Command::DocumentPort& document, int page) override { document.ConvertToTxt({}, page); }
};

class ExportImageAction : public ConvertDocumentAction {
 public:
  ExportImageAction() : ConvertDocumentAction(Command::Permission::kConvertToImage) {}

 protected:
  void Convert(Command::DocumentPort& document, int page) override { document.ExportImages(page); }
};

}  // namespace Commands
