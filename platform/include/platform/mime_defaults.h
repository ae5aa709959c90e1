#pragma once
// Which program opens a file type, as the freedesktop conventions keep it: the MIME type of an
// extension (shared-mime-info's globs), the default application of a MIME type ("[Default
// Applications]" of mimeapps.list, the user's under $XDG_CONFIG_HOME, the system's under
// $XDG_CONFIG_DIRS and the data folders), and the command of a desktop entry.

#include <string>

#include "platform/error_code.h"

namespace Platform {

// The MIME type of an extension given with or without its dot ("pdf", ".PDF"); empty when unknown.
std::string MimeTypeOfExtension(const std::string& extension);

// The user's choice for a MIME type (the first desktop entry listed); FileNotFound when there is none.
ErrorCode ReadUserDefaultApplication(const std::string& mimeType, std::string& desktopId);
// The system-wide choice when the user made none; FileNotFound when there is none.
ErrorCode ReadSystemDefaultApplication(const std::string& mimeType, std::string& desktopId);

// Makes `desktopId` the user's choice, keeping every other line of the user's list.
ErrorCode WriteUserDefaultApplication(const std::string& mimeType, const std::string& desktopId);
// Drops the user's choice; FileNotFound when there was none.
ErrorCode RemoveUserDefaultApplication(const std::string& mimeType);

// The Exec line of a desktop entry found in the applications folders of $XDG_DATA_HOME and
// $XDG_DATA_DIRS; FileNotFound when no entry or no Exec line is there.
ErrorCode ReadDesktopEntryCommand(const std::string& desktopId, std::string& command);

}  // namespace Platform
