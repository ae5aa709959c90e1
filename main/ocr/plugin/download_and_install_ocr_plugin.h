#pragma once
// The OCR add-in on demand: the link it comes from, and its download and installation under the
// modal "OCR Plugin" progress window. The add-in is a signed ZIP of the engine's language data,
// unpacked into the OCR data folder (GetUserOcrDataFolder), which the engine prefers to the
// system's data. Whether the engine is installed afterwards is the caller's to ask.

#include <string>

namespace OCR {

// The built-in link of the add-in.
inline constexpr const char* kDefaultOCRDownloadLink = "https://downloads.kelo-pdf.com/ocr-addin";

// The "OCR_DOWNLOAD_LINK" value of the settings' "Links" node as UTF-8, its characters outside
// ASCII percent-encoded; the built-in link when the value is missing or empty.
std::string GetOCRDownloadLink();
// A link as the download takes it: UTF-8, its bytes outside ASCII and its controls and blanks
// percent-encoded.
std::string DownloadLinkOf(const std::wstring& link);

// Downloads `link` and its signature (`link` + ".sig") and installs the package once the
// signature checks, under the progress window over the main window; returns when the window has
// closed and any installation has ended. Without the engine library itself nothing is
// downloaded: the engine's load error is shown.
void DownloadAndInstallOCRPlugin(const std::string& link);

// The raw 32-byte Ed25519 key that add-in packages are signed with.
std::string GetOCRPackageKey();
// Replaces the key packages are checked against (tests sign with their own); empty restores
// the built-in one.
void SetOCRPackageKey(std::string key);

}  // namespace OCR
