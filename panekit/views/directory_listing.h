#pragma once
// What the file-system tree reads of the disk: its roots and the entries of one folder. Errors
// never leave it: an unreadable folder lists nothing, an entry that cannot be tested is left out.
// Paths cross as native byte strings, so names that are not valid UTF-8 keep their bytes.

#include <string>
#include <vector>

namespace Panekit {

class IDirectoryListing {
 public:
  virtual ~IDirectoryListing() = default;
  // The trees to show at the top, in order.
  virtual std::vector<std::string> Roots() = 0;
  // The entries of the folder (full paths), folders and files apart, in listing order.
  virtual void List(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files) = 0;
  // Whether the path is a folder that can be read and holds at least one entry.
  virtual bool HasEntries(const std::string& path) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
};

// The local disk: "/", the user's home folder and the mounted file systems that hold files (not
// proc, sys, cgroup and the like). A symbolic link to a folder counts as a folder; the tree loads a
// folder only when it is expanded, so a link loop never recurses by itself.
class DirectoryListing : public IDirectoryListing {
 public:
  std::vector<std::string> Roots() override;
  void List(const std::string& folder, std::vector<std::string>& folders, std::vector<std::string>& files) override;
  bool HasEntries(const std::string& path) override;
  bool IsFolder(const std::string& path) override;
};

// Native path bytes as a wide text and back without loss: bytes that are not UTF-8 become the
// code points U+DC80..U+DCFF.
std::wstring NativePathToWide(const std::string& bytes);
std::string WidePathToNative(const std::wstring& text);

}  // namespace Panekit
