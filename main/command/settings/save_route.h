#pragma once
// Whether a save can write to the document's file or must ask for a new name.

#include <filesystem>

namespace Command {

enum class SaveRoute { kInPlace, kSaveAs };

// Save As when the document has no file yet, its attributes cannot be read, or it is read-only.
SaveRoute ChooseSaveRoute(const std::filesystem::path& file);

}  // namespace Command
