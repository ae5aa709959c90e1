#pragma once
// The documents' export conversions as the program runs them: plain text and images through their
// dialogs and converters; Word, spreadsheet and HTML through their dialogs, then the converter
// each is given. A conversion without its converter tells the user that the file could not be
// converted.

#include <functional>

#include "main/convert/convert_commands.h"
#include "main/document/controller/document_exports.h"

namespace Converter {

// Takes the document and the dialog's choices; runs on the GUI thread under its own progress.
using ChoicesConverter = std::function<void(Core::Document& document, ConversionChoices choices)>;

struct ChoicesConverters {
  ChoicesConverter word;
  ChoicesConverter excel;
  ChoicesConverter html;
};

Documents::DocumentExports ProgramDocumentExports(ChoicesConverters converters = {});

}  // namespace Converter
