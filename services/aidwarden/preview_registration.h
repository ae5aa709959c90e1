#pragma once
// The file manager's registration of the thumbnailer, behind an interface so that the previewer
// switch can be tested with a recording fake.

#include <filesystem>
#include <string>

namespace Aidwarden {

class PreviewRegistration {
 public:
  virtual ~PreviewRegistration() = default;
  // "" on success, else what went wrong.
  virtual std::string Register(const std::filesystem::path& program) = 0;
  virtual std::string Unregister() = 0;
};

// The thumbnailer's entry in the user's thumbnailers folder.
PreviewRegistration& ThumbnailerEntry();

}  // namespace Aidwarden
