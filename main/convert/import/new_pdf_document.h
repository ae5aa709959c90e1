#pragma once
// The pieces the converters of image and text files share: the blank template beside the program,
// a document built from it with nobody to ask for a password, and the save that either writes the
// whole target or leaves nothing there.

#include <filesystem>

#include "core/document/document/document.h"

namespace Converter::Import {

// "Templates/Empty.template" beside the program when that file exists, else empty.
std::filesystem::path EmptyTemplatePath();

// A template or a converted file: an encrypted template does not load.
class NewPdfDocument : public Core::Document {
 public:
  NewPdfDocument();

  // Loads the template with the converters' author record (the current user, "Kelo PDF 5");
  // false for an empty path or any failure to load.
  bool LoadTemplate(const std::filesystem::path& templatePath);
  // Saves to the target with an empty author record; false when the save failed or raised, and
  // then the target is not there (the save writes through a temporary file beside it).
  bool SaveNew(const std::filesystem::path& target);

 protected:
  bool RequestPassword() override { return !IsEncrypted(); }
};

}  // namespace Converter::Import
