#pragma once
// What the Word converter asks of a driven word processor: start it, let it open a written file,
// merge page files into one document, save it in the target's format, close and stop it, and show
// a result. This system drives none: the form made here answers that none is installed, so every
// conversion writes its own package.

#include <filesystem>
#include <memory>

namespace Converter::WordConverter {

class WordApplication {
 public:
  virtual ~WordApplication() = default;

  // True at once when no word processor is to be used; false when one should be but does not
  // start, after which none is used.
  virtual bool Run() = 0;
  virtual bool UsesWord() const = 0;
  // The major version; 12 when none is driven.
  virtual int GetVersion() const = 0;
  // The written file becomes the current document; false when it was not opened.
  virtual bool OpenXMLFile(const std::filesystem::path& path, bool visible) = 0;
  // Saves the current document at `path` in the format of its extension.
  virtual bool Save(const std::filesystem::path& path) = 0;
  // A page file converted and added to the merge document; raises CriticalPageException when it
  // cannot be.
  virtual void AddPageFile(const std::filesystem::path& path) = 0;
  // The merge document saved at `path`.
  virtual bool SaveMergedDocument(const std::filesystem::path& path) = 0;
  virtual void CloseCurrentDocument() = 0;
  virtual void CloseMergeDocument() = 0;
  virtual void CloseTemporaryDocument() = 0;
  virtual void Stop() = 0;
  // Shows the saved result; false when the word processor cannot be reached.
  virtual bool RunApplicationAndOpenFile(const std::filesystem::path& path) = 0;
};

// The form without a word processor to drive.
std::shared_ptr<WordApplication> CreateWordApplication(bool useWord);

}  // namespace Converter::WordConverter
