#pragma once
// The virtual printer's queue when the installation could not make it (no print server ran, and no
// system manager starts the queue's unit with the server). A user's service makes it only where
// the print server lets this user administer it (root, or a member of its administrators' group);
// any other user is told once, in a notification, how an administrator adds it.

#include <filesystem>
#include <string>

namespace Recaster {

class MissingQueue {
 public:
  // `programFolder` holds the queue's program (kelo-pdf-5-queue); `toldMark` is the file whose
  // presence says the user was told (empty: the user's data folder's).
  explicit MissingQueue(std::filesystem::path programFolder, std::filesystem::path toldMark = {});

  // Runs the queue's program as this user, with no terminal to ask for a password on; true when
  // the queue is there afterwards.
  bool TryToMake() const;
  // Shows how an administrator adds the queue, unless the user was told before; true when the
  // notification was shown now.
  bool TellOnce() const;
  // The notification's text.
  std::string Advice() const;

 private:
  std::filesystem::path program_;
  std::filesystem::path toldMark_;
};

}  // namespace Recaster
