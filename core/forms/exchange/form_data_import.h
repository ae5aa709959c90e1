#pragma once
// What an ImportData action reads. The file the action names is only a suggestion: the user
// confirms a path (the program's file chooser opens with the name), and only that path is read.
// Only FDF content is taken, its values go to fields that exist, and nothing is ever sent on.

#include <filesystem>
#include <string>

namespace Core {

class AcroForm;
class PDFActionImportData;

class FormDataImport {
 public:
  // The last component of the action's file name, for the chooser's name box: folders and ".."
  // in the document never choose where the chooser opens. Empty without a file name.
  static std::wstring SuggestedName(const PDFActionImportData& action);
  // Reads the FDF file at the path the user confirmed and gives its values to the form. False when
  // the file cannot be read or is no FDF file; the form is then unchanged.
  static bool Import(const std::filesystem::path& confirmed, AcroForm& form);
};

}  // namespace Core
