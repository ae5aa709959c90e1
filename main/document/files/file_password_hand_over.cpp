#include "main/document/files/file_password_hand_over.h"

#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace Documents {

namespace {

struct HandedPasswords {
  std::mutex lock;
  std::map<std::filesystem::path, Dialogs::SecurityPasswords> files;
};

HandedPasswords& Handed() {
  static HandedPasswords handed;
  return handed;
}

// One name for one file, however the caller spelled it.
std::filesystem::path KeyOf(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
  return error ? file.lexically_normal() : key;
}

}  // namespace

void FilePasswordHandOver::Hand(const std::filesystem::path& file, const Dialogs::SecurityPasswords& passwords) {
  if (passwords.user.empty() && passwords.owner.empty()) return;
  HandedPasswords& handed = Handed();
  const std::lock_guard<std::mutex> hold(handed.lock);
  // The secret texts clean their memory when replaced.
  handed.files[KeyOf(file)] = passwords;
}

std::optional<Dialogs::SecurityPasswords> FilePasswordHandOver::Take(const std::filesystem::path& file) {
  HandedPasswords& handed = Handed();
  const std::lock_guard<std::mutex> hold(handed.lock);
  const auto found = handed.files.find(KeyOf(file));
  if (found == handed.files.end()) return std::nullopt;
  std::optional<Dialogs::SecurityPasswords> taken = std::move(found->second);
  handed.files.erase(found);
  return taken;
}

}  // namespace Documents
