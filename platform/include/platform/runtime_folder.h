#pragma once
// The user's folder for the program's live objects (locks, sockets): $XDG_RUNTIME_DIR/kelo-pdf-5,
// mode 0700; without a runtime folder (a session without a login manager) the user's private
// temporary folder. The system empties it at log-out.

#include <filesystem>

namespace Platform {

// Created on demand; empty when it cannot be had or is not a folder of ours.
std::filesystem::path RuntimeFolder();

}  // namespace Platform
