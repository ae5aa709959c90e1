#pragma once
// Writes the values of the form's fields to an FDF file the user names (2620). Password fields
// are never written.

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/actions/field_reference.h"
#include "main/commands/forms/form_data_action.h"

namespace Commands {

class FormExportAction : public FormDataAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  // The name the save dialog proposes for a document's file name (its title when unsaved): a
  // final ".pdf" (in that case only) is replaced by ".fdf", anything else gets ".fdf" appended.
  static std::wstring ProposedName(const std::wstring& documentName);
  // The chosen path, with ".fdf" appended unless it ends in it (in any case).
  static std::filesystem::path TargetOf(const std::filesystem::path& chosen);
  // The fields left out of the export: every password text field, by full name.
  static std::vector<Core::FieldReference> PasswordFields(const Core::AcroForm& form);
};

}  // namespace Commands
