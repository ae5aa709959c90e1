#pragma once
// Files of other kinds into new PDF files, by the lower-cased extension of the source: images
// (".bmp", ".gif", ".png", ".jpg", ".jpeg", ".tif", ".tiff") and text files (".txt") built from the
// blank template, comic books (".cbz", ".cbr") through the comic-book import, every other kind
// through the conversion service.

#include <filesystem>

namespace Converter::Import {

// True when the target was written. GUI thread only (the comic-book import runs under its
// progress dialog).
bool ConvertFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target);
// The same on the calling thread, without a dialog of its own: for a batch that runs on a
// worker under its own progress dialog.
bool ConvertFileToPdfHere(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Converter::Import
