#pragma once
// The document stream of a Word conversion: the one file into which all WordprocessingML of the
// converted pages is written, UTF-8 without a byte-order mark. In the own-package
// dialect it is the package's main part (root "w:document"); for a driven word processor it is a
// Word 2003 XML file (root "w:wordDocument") in the temporary folder. It also numbers the
// document's link targets for the package's relationships.

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/package/utf8_file_buffer.h"

namespace Common {
class FileLocker;
}

namespace Converter::WordConverter {

class OpenXMLDocument;

class MainStream {
 public:
  using LinkIds = std::map<std::wstring, std::wstring>;
  // Link ids start above every picture id and the styles id of the package.
  static constexpr int kFirstLinkId = 4095;

  MainStream(bool useWord, int wordVersion, OpenXMLDocument* package);
  virtual ~MainStream();
  MainStream(const MainStream&) = delete;
  MainStream& operator=(const MainStream&) = delete;

  // Opens the document file and writes the header; the file stays locked in `locker`. Raises
  // CriticalDocumentException when the file cannot be written.
  void BeginXML(Common::FileLocker& locker);
  void BeginVML();
  void EndVML();
  // Writes the body's end and closes the file; false when anything written to it was lost.
  bool CloseXMLFile();
  // Closes the file; with a driven word processor true when it opens the whole file (versions
  // before 12). In the own package the other parts are written, and a document file that lost
  // data raises CriticalDocumentException instead of going into the package.
  bool EndXML();
  // Unlocks and deletes the document file; failures are ignored.
  void DeleteXMLFile(Common::FileLocker& locker);
  const std::filesystem::path& GetXMLFilePath() const { return path_; }

  // The ids of the links' targets, new targets numbered from kFirstLinkId in the order seen.
  std::shared_ptr<const LinkIds> RegisterHyperlinks(const Preprocessing::TextRun::Links& links);
  std::shared_ptr<const LinkIds> GetHyperlinkIds() const { return linkIds_; }

  std::wostream& GetStream() { return stream_; }
  bool UsesWord() const { return useWord_; }
  bool OwnsPackage() const { return ownPackage_; }

 private:
  OpenXMLDocument* package_;
  Utf8FileBuffer buffer_;
  std::wostream stream_;
  std::filesystem::path path_;
  std::shared_ptr<LinkIds> linkIds_;
  int wordVersion_;
  bool useWord_;
  bool ownPackage_;
  bool closed_ = false;
};

}  // namespace Converter::WordConverter
