/*
 * Writes the conversion's main document file from header to closing tags, in one of two XML forms
 * fixed at construction. BeginXML chooses the path, opens and locks the file and writes the
 * header; writers then append through GetStream, and EndXML closes the file and, for the own
 * package, has the remaining parts written. The stream throws on its bad bit, and the bit stays
 * set, so a loss swallowed on the way is still reported by CloseXMLFile.
 */
#include "main/convert/word/package/main_stream.h"

#include <ios>
#include <locale>
#include <sstream>
#include <system_error>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "main/convert/word/package/critical_exceptions.h"
#include "main/convert/word/package/open_xml_document.h"
#include "platform/wide_path.h"

namespace Converter::WordConverter {

namespace {

const wchar_t kXmlDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";

std::wstring Header(bool ownPackage) {
  std::wostringstream header;
  header << kXmlDeclaration;
  // The root element's start tag stands on one line, as Word writes it: readers that take the
  // package's text line by line (docx2txt) would print a start tag over several lines as text.
  if (ownPackage) {
    header << L"<w:document"
              L" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
              L" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
              L" xmlns:v=\"urn:schemas-microsoft-com:vml\""
              L" xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\""
              L" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
              L" xml:space=\"preserve\">\n";
  } else {
    // Word's own XML, which Word finishes, keeps its attributes a line each.
    header << L"<?mso-application progid=\"Word.Document\"?>\n"
              L"<w:wordDocument\n"
              L"xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"\n"
              L"xmlns:v=\"urn:schemas-microsoft-com:vml\"\n"
              L"xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\"\n"
              L"xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
              L"xml:space=\"preserve\">\n";
  }
  if (!ownPackage) {
    header << L"<w:docPr>\n<w:view w:val=\"print\"/>\n<w:zoom w:percent=\"" << 100 << L"\"/>\n</w:docPr>\n";
  }
  header << L"<w:body>\n";
  return header.str();
}

}  // namespace

MainStream::MainStream(bool useWord, int wordVersion, OpenXMLDocument* package)
    : package_(package), stream_(&buffer_), wordVersion_(wordVersion), useWord_(useWord), ownPackage_(!useWord) {
  // The classic locale keeps a user's decimal comma or digit grouping out of the numbers in the
  // XML.
  stream_.imbue(std::locale::classic());
}

MainStream::~MainStream() { buffer_.Close(); }

void MainStream::BeginXML(Common::FileLocker& locker) {
  if (ownPackage_) {
    if (package_ == nullptr) return;
    package_->CreateFolderStructur();
    path_ = package_->GetDocumentPath();
  } else {
    path_ = Core::PDFCore::MakeTempFileName("xml");
  }
  if (path_.empty()) return;
  // Fixed notation avoids exponents: 1234567.5 is written as 1234567.50000, not 1.23457e+06.
  stream_.setf(std::ios::fixed, std::ios::floatfield);
  stream_.precision(5);
  // Cleared before exceptions(), which throws at once if the bad bit is already set, and here that
  // would be outside the try.
  stream_.clear();
  stream_.exceptions(std::ios::badbit);
  closed_ = false;
  try {
    // With the mask set, setstate itself throws, so a failed open goes straight to the catch and
    // no lock is tried.
    if (!buffer_.Open(path_)) stream_.setstate(std::ios::badbit);
    if (!locker.Lock(Platform::FromPath(path_))) stream_.setstate(std::ios::badbit);
    // The header written through at once: a disk that cannot take the document shows here.
    stream_ << Header(ownPackage_);
    stream_.flush();
  } catch (const std::ios_base::failure&) {
    buffer_.Close();
    throw CriticalDocumentException();
  }
}

void MainStream::BeginVML() {
  try {
    stream_ << L"<w:pict>\n";
  } catch (const std::ios_base::failure&) {}
}

void MainStream::EndVML() {
  try {
    stream_ << L"</w:pict>\n";
  } catch (const std::ios_base::failure&) {}
}

bool MainStream::CloseXMLFile() {
  if (closed_ || !buffer_.IsOpen()) return false;
  // Set before writing, so the close is tried once. A second call returns false, which EndXML
  // treats as lost data in the own package.
  closed_ = true;
  bool good = true;
  try {
    std::wostringstream end;
    end << L"</w:body>\n" << (ownPackage_ ? L"</w:document>\n" : L"</w:wordDocument>\n");
    stream_ << end.str();
  } catch (const std::ios_base::failure&) {
    good = false;
  }
  // A failed write earlier, or bytes the close could not put on the disk, are lost text.
  if (!buffer_.Close() || stream_.bad()) good = false;
  return good;
}

bool MainStream::EndXML() {
  const bool written = CloseXMLFile();
  if (useWord_) return wordVersion_ < 12;
  if (!written) throw CriticalDocumentException();
  // The parts come last because the relationships list the pictures and links registered up to
  // now; with no links registered an empty map is passed.
  if (package_ != nullptr) package_->AddPackageParts(linkIds_ ? *linkIds_ : LinkIds());
  return false;
}

void MainStream::DeleteXMLFile(Common::FileLocker& locker) {
  if (path_.empty()) return;
  buffer_.Close();
  // Closed and unlocked before the removal, which an open handle or a lock could block.
  locker.Unlock(Platform::FromPath(path_));
  std::error_code error;
  std::filesystem::remove(path_, error);
}

std::shared_ptr<const MainStream::LinkIds> MainStream::RegisterHyperlinks(const Preprocessing::TextRun::Links& links) {
  if (!linkIds_) linkIds_ = std::make_shared<LinkIds>();
  for (const auto& link : links) {
    if (!link || linkIds_->count(link->target) != 0) continue;
    // The map's size counts the targets so far: the first gets rId4095, the next new one rId4096,
    // and a repeated target keeps its id.
    const int id = kFirstLinkId + static_cast<int>(linkIds_->size());
    linkIds_->emplace(link->target, L"rId" + std::to_wstring(id));
  }
  // Callers share this map, so later registrations show up in it.
  return linkIds_;
}

}  // namespace Converter::WordConverter
