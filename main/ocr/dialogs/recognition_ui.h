#pragma once
// What the recognition controllers need of the program around them: messages, the save dialog,
// the new-document names, opening the result and making documents. The program fills it from its
// main window and file-open manager (ProgramRecognitionUi); tests answer in code.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class Document;
}

namespace OCR {

struct RecognitionUi {
  // An error with an OK button over the main window. Called from any thread.
  std::function<void(const std::wstring& text)> showText;
  // The save-as-PDF dialog with its suggestion; nothing on Cancel.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& suggestion)> savePdf;
  // A Yes/No question titled with the product name; answers 6 (Yes) or 7 (No).
  std::function<int(const std::wstring& text)> askYesNo;
  // `title`, a blank and the next number of that title; the number is used up when `useUp`.
  std::function<std::wstring(const std::wstring& title, bool useUp)> newDocumentName;
  // Opens the file as the user's document.
  std::function<void(const std::filesystem::path& path)> loadDocument;
  // Opens the file as a temporary document under the title.
  std::function<void(const std::filesystem::path& path, const std::wstring& title)> openTemporary;
  // A new, empty document that can load a file.
  std::function<std::unique_ptr<Core::Document>()> newDocument;
};

}  // namespace OCR
