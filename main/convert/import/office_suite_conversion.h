#pragma once
// The conversion service's file conversion on this platform: the office suite (LibreOffice,
// "soffice" on the PATH) run headless as a child process, with a profile of its own so that it
// never meets the user's running suite, writing into a private work folder; the result is moved
// to the settings' output file through the atomic-write helper.

#include <chrono>
#include <filesystem>
#include <string_view>

#include "common/conversion/conversion_settings.h"

namespace Converter::Import {

// True when the suite wrote a PDF and it is now the output file. No dialogs: a conversion that
// asks for a chosen file, a mail or a shown result is not done here and answers false. Blocks
// the calling thread until the suite has ended; a suite still running after `runLimit` is taken
// to hang, is stopped, and the answer is false.
inline constexpr std::chrono::minutes kOfficeSuiteRunLimit{5};
bool ConvertWithOfficeSuite(const Common::Conversion::ConversionSettings& settings, const std::filesystem::path& source,
                            std::chrono::milliseconds runLimit = kOfficeSuiteRunLimit);

// The suite's applications that open the office programs' files: Writer for word-processing
// documents, Calc for spreadsheets, Impress for presentations. One is installed when "soffice" is
// found and the application's configuration layer (share/registry/<name>.xcd of the suite's own
// folder) exists beside it, which is what the distribution's package of it installs.
enum class OfficeSuiteModule { Writer, Calc, Impress };
bool IsOfficeSuiteModuleInstalled(OfficeSuiteModule module);

}  // namespace Converter::Import
