#pragma once
// The XML text of each service record, as the services and their clients exchange it: a
// serialization archive of version 8 holding one object named "val", tab-indented, lines ending
// in LF, class attributes at each type's first use. Texts are UTF-8.
//
// The reader takes any root name and archive versions up to 18 (so it also reads what
// Boost.Serialization 1.74's XML archives write); it raises Conversion::ArchiveError on a text
// it cannot read, and leaves the record untouched then.

#include <string>
#include <string_view>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/conversion/client_settings.h"
#include "common/conversion/conversion_context.h"
#include "common/conversion/session_id_context.h"

namespace Common {

std::string ToXmlArchive(const SessionIdContext& record);
std::string ToXmlArchive(const Conversion::ConversionSettings& record);
std::string ToXmlArchive(const Conversion::ConversionContext& record);
std::string ToXmlArchive(const Conversion::ClientSettings& record);
std::string ToXmlArchive(const Aidwarden::PreviewerSwitcherContext& record);

void FromXmlArchive(std::string_view text, SessionIdContext& record);
void FromXmlArchive(std::string_view text, Conversion::ConversionSettings& record);
void FromXmlArchive(std::string_view text, Conversion::ConversionContext& record);
void FromXmlArchive(std::string_view text, Conversion::ClientSettings& record);
void FromXmlArchive(std::string_view text, Aidwarden::PreviewerSwitcherContext& record);

}  // namespace Common
