#pragma once
// Process-wide services of the PDF core: start-up and shut-down, the temporary folder and
// temporary names, the per-user data folders, the notification callback, the product version that
// core exceptions quote, and posting a file to a web address.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Core::PDFCore {

struct Callbacks {
  // Receives the codes of problems the core reports to the application.
  std::function<void(int)> notify;
};

// Empties the temporary folder and stores the callbacks, version and product name. Returns true.
// Call once, on the main thread. The web transfer library is loaded by the first PostFile.
bool Initialize(const Callbacks& callbacks, const std::string& version, const std::wstring& productName);
// Stops the web transfers and removes the temporary folder with its content.
void Shutdown();

// Calls the notification callback with `code`; nothing when none is set.
void Notify(int code);
std::string GetProductVersion();

// This instance's temporary folder (in "Temporary PDF Files" in the user's private folder under the
// system temporary path), created when needed. Raises CFile_Exception (code 6) when there is none.
std::filesystem::path GetTempDirectory();
// A new path in the temporary folder: 32 upper-case hexadecimal digits, a dot and the extension
// (given without its dot). The file is not created.
std::filesystem::path MakeTempFileName(std::string_view extension);
// A new GUID: 36 upper-case hexadecimal digits and dashes, no braces; empty when none can be made.
std::string NewGuidString();
// NewGuidString without the dashes (32 digits).
std::string NewUniqueName();
// Deletes everything in the temporary folder (and the folders of instances that have ended).
void ClearTempDirectory();
// Deletes every file and sub-folder inside `folder`, keeping the folder; links are never followed
// and an entry that cannot be deleted is skipped.
void RemoveDirectoryContents(const std::filesystem::path& folder);

// Per-user data folders, created with their parents when missing; empty on failure.
std::filesystem::path GetAppDataFolder();
std::filesystem::path GetOptimizationSettingsFolder();
std::filesystem::path GetCustomStampsFolder();
std::filesystem::path GetDynamicStampsFolder();
std::filesystem::path GetImportedSignaturesFolder();
std::filesystem::path GetThumbnailsFolder();
// "<product name> Files" in the user's documents folder.
std::filesystem::path GetDocumentsFolder();

// The longest answer a post reads (and drops), and the longest a post may take.
inline constexpr std::int64_t kAnswerBytes = std::int64_t{16} << 20;
inline constexpr std::chrono::minutes kPostDeadline{10};

// Posts the whole file to `address` (http or https only, not redirected) with the given content
// type. False when the file cannot be read, the transfer fails or is cancelled (`cancelled`, asked
// on the posting thread at least every tenth of a second, answers true), or the server answers
// with an error status.
bool PostFile(const std::string& address, const std::filesystem::path& path, const std::string& contentType,
              const std::function<bool()>& cancelled = {});

}  // namespace Core::PDFCore
