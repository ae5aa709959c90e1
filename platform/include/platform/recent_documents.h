#pragma once
// The desktop's list of recently used files: $XDG_DATA_HOME/recently-used.xbel (XBEL with the
// freedesktop bookmark and mime extensions), which file pickers and launchers read.
//  - Adding a file already listed refreshes its modified and visited times and counts one more use
//    by the application (added once with its exec line); other entries and other programs'
//    metadata are kept as they are.
//  - The list is replaced in one step (AtomicFile, mode 0600): a reader sees the old list or the
//    new one. A list that cannot be parsed is left alone and the call fails with InvalidData.
//    What is written is read back before it replaces the list; characters XML cannot carry (NUL
//    and the other C0 controls but tab, line feed and return) become U+FFFD.
//  - Not locked: desktop programs rewrite the file the same way, and the last writer wins.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_code.h"

namespace Platform {

struct RecentDocument {
  // Absolute path of the file; written as a file: URI.
  std::filesystem::path file;
  std::string mimeType;
  // The application's name as desktops show it, and the command that opens a file ("%u" for it).
  std::string application;
  std::string exec;
  std::chrono::system_clock::time_point when = std::chrono::system_clock::now();
};

// Adds `document` to the list in `list`, or to the user's list when `list` is empty.
ErrorCode AddRecentDocument(const RecentDocument& document, const std::filesystem::path& list = {});

// The file: bookmarks of the list in `list` (the user's when empty), in the list's order: each
// one's file, mime type, first application and exec line, and its modified time (else visited,
// else added; the epoch when none reads). A damaged list gives every bookmark that reads on its
// own; a missing or unreadable one gives none. Characters the writer would not write read as
// U+FFFD, as the writer writes them. Nothing raises.
std::vector<RecentDocument> ReadRecentDocuments(const std::filesystem::path& list = {});

// The file: URI of an absolute path, every byte outside the unreserved set and "/" escaped.
std::string FileUri(const std::filesystem::path& path);

}  // namespace Platform
