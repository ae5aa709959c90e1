#pragma once
// The conversion service's file conversion on this platform: the office suite (LibreOffice,
// "soffice" on the PATH) run headless as a child process, with a profile of its own so that it
// never meets the user's running suite, writing into a private work folder; the result is moved
// to the settings' output file through the atomic-write helper.

#include <filesystem>

#include "common/conversion/conversion_settings.h"

namespace Converter::Import {

// True when the suite wrote a PDF and it is now the output file. No dialogs: a conversion that
// asks for a chosen file, a mail or a shown result is not done here and answers false. Blocks
// the calling thread until the suite has ended.
bool ConvertWithOfficeSuite(const Common::Conversion::ConversionSettings& settings,
                            const std::filesystem::path& source);

}  // namespace Converter::Import
