#include "common/dll/dll_module.h"

namespace Common {

DllModule::DllModule(const std::filesystem::path& file) { Load(file); }

bool DllModule::Load(const std::filesystem::path& file) {
  fileName_.clear();
  if (!library_.Load(file)) return false;
  fileName_ = file;
  return true;
}

}  // namespace Common
