#pragma once
// How a message box opens the target of a clicked link: through the desktop by default, through
// a stand-in in tests. Only web and mail addresses (http, https, mailto) are opened; a target
// that names a program or a file is not run.

#include <functional>
#include <string>

namespace Message {

using LinkOpener = std::function<void(const std::wstring& target)>;

// Whether `target` starts with "http://", "https://" or "mailto:" (the scheme in any case).
bool IsOpenableLink(const std::wstring& target);

// Installs the opener used from now on and returns the previous one; a null opener restores the
// desktop's. GUI thread only.
LinkOpener SetLinkOpener(LinkOpener opener);

// Hands an openable target to the opener; false for a target that is not opened.
bool OpenLink(const std::wstring& target);

}  // namespace Message
