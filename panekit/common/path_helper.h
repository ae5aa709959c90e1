#pragma once
// File-system queries and well-known folders. Paths are std::filesystem paths; a module is named
// by any address inside it (null for the running program).

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Common {

class PathHelper {
 public:
  class IFileFilter {
   public:
    virtual ~IFileFilter() = default;
    // True keeps the file.
    virtual bool Accept(const std::filesystem::path& file) = 0;
  };

  // Appends the folder's files (not its folders) that the filter accepts (all when it is empty).
  // A folder that cannot be read ends the walk silently; what was appended stays.
  static void QueryFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>* files,
                         boost::shared_ptr<IFileFilter> filter);
  // The same, depth first through every sub-folder; the filter is asked about files only.
  static void QueryFilesRecursive(const std::filesystem::path& folder, std::vector<std::filesystem::path>* files,
                                  boost::shared_ptr<IFileFilter> filter);
  // The full path of the module's file. Raises std::runtime_error "GetModuleFileName fails".
  static std::wstring GetModuleFileNameW(const void* module);
  // The module's folder with "/" separators and a trailing "/".
  static std::wstring GetModuleLocation(const void* module);
  // The user's application-data folder; both answer the same. Raise std::runtime_error.
  static std::wstring GetCommonAppDataPath();
  static std::wstring GetUserAppDataPath();
  // The folder of a Windows special-folder number this system knows (26 application data,
  // 5 documents, 40 the home folder). Raises std::runtime_error for any other.
  static std::wstring GetSpecialFolderPath(int folderId);
  static bool IsNtfsSymlink(const std::filesystem::path& path);
};

}  // namespace Common
