#pragma once
// Any other file kind (office documents, web pages, ...) into a PDF through the conversion
// service's file conversion, with the output file fixed and no dialog, mail, shown result or
// balloon.

#include <filesystem>
#include <functional>

#include "common/conversion/conversion_settings.h"

namespace Converter::Import {

// The service's conversion: the settings, the source and a flag whose meaning is the client's.
using FileConversion =
    std::function<bool(const Common::Conversion::ConversionSettings&, const std::filesystem::path&, bool)>;

// The settings handed over for a conversion into `target`.
Common::Conversion::ConversionSettings OtherFileSettings(const std::filesystem::path& target);

// The program's conversion through the conversion service, installed once as it starts; until
// then (tests, tools that run without the service) the office suite converts the file directly.
void SetServiceFileConversion(FileConversion convert);

// True when the target was written. Calling thread; blocks until the conversion has ended.
bool ConvertOtherFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target);
bool ConvertOtherFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const FileConversion& convert);

}  // namespace Converter::Import
