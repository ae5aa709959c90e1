#include "previewers/peekpane/thumbnailer_registration.h"
#include "services/aidwarden/preview_registration.h"

namespace Aidwarden {

namespace {

class ThumbnailerEntryRegistration final : public PreviewRegistration {
 public:
  std::string Register(const std::filesystem::path& program) override {
    return Peekpane::ThumbnailerRegistration::Register(program);
  }
  std::string Unregister() override { return Peekpane::ThumbnailerRegistration::Unregister(); }
};

}  // namespace

PreviewRegistration& ThumbnailerEntry() {
  static ThumbnailerEntryRegistration entry;
  return entry;
}

}  // namespace Aidwarden
