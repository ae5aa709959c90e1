// Reading a file's structure: the header, the chain of cross-reference sections from the last
// startxref backwards, and the trailers.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/locker.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/syntax/file_input_buffer.h"
#include "core/objects/syntax/token.h"
#include "core/objects/syntax/tokenizer_chars.h"

namespace Core {

namespace {

constexpr const char* kLoadStructure = "Core::PDFFile::Load_Structure";
constexpr const char* kLoadHeader = "Core::PDFFile::Load_PDF_File_Header";
constexpr const char* kLoadOneXref = "Core::PDFFile::Load_One_Xref";
constexpr const char* kLoadTrailer = "Core::PDFFile::Load_Trailer";

// The end of the file is searched in blocks of this size.
constexpr std::int64_t kTailBlock = 0xFFFF;
constexpr std::string_view kStartxref = "startxref";
// Why the table is rebuilt when the first section's opening words are not a section's.
constexpr std::string_view kNoSection = "Failed to load xref";

// Clears a flag when the scope ends, however it ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Whether the next token may be `word`, white space skipped: false only where it certainly is not
// (its first byte differs and no comment comes first), found without raising an exception.
bool NextMayBeWord(InputBuffer& input, std::string_view word) {
  std::uint8_t c = input.PeekChar();
  while (TokenChars::IsWhite(c)) {
    input.Skip(1);
    c = input.PeekChar();
  }
  return c == static_cast<std::uint8_t>(word.front()) || c == '%';
}

// Whether a cross-reference section may start at `offset`: false only where reading one there
// would certainly fail at its first words (neither "xref" nor "N G obj"). A startxref that points
// into the middle of a table then goes to the rebuild without an exception raised and unwound,
// which would bring the unwinder's tables and the cold paths of the program into memory.
bool SectionMayStartAt(PDFFile* file, std::int64_t offset) {
  try {
    FileInputBuffer input(file, offset);
    if (CToken::Peek_Token(input, ETT_Keyword, EKW_XRef)) return true;
    std::int32_t number = 0;
    std::int32_t generation = 0;
    return CToken::Load_Int(input, number) && CToken::Load_Int(input, generation) && NextMayBeWord(input, "obj");
  } catch (const CCore_Exception&) {
    // The section's own reading meets the same fault and reports it.
    return true;
  }
}

}  // namespace

std::int64_t PDFFile::FindLastStartxref() const {
  const auto size = static_cast<std::int64_t>(GetSize());
  std::vector<char> block;
  std::int64_t end = size;
  while (end > 0) {
    const std::int64_t start = std::max<std::int64_t>(end - kTailBlock, 0);
    // Reach a few bytes into the block after, so a word across the boundary is seen.
    const std::int64_t stop = std::min<std::int64_t>(end + static_cast<std::int64_t>(kStartxref.size()) - 1, size);
    block.resize(static_cast<std::size_t>(stop - start));
    std::size_t got = 0;
    if (!ReadAt(block.data(), block.size(), static_cast<std::uint64_t>(start), got)) return -1;
    const std::string_view text(block.data(), got);
    const std::size_t at = text.rfind(kStartxref);
    if (at != std::string_view::npos) return start + static_cast<std::int64_t>(at + kStartxref.size());
    end = start;
  }
  return -1;
}

void PDFFile::Load_Structure() {
  repairs_.Clear();
  {
    const std::lock_guard<std::mutex> lock(slipsMutex_);
    slips_.clear();
  }
  {
    Locker lock(ownLock_);
    unreadable_.clear();
  }
  sectionOffsets_.clear();
  rebuilt_ = false;
  rebuildAttempted_ = false;
  std::string rebuildReason;
  try {
    FlagScope reading(readingSections_);
    const std::int64_t afterStartxref = FindLastStartxref();
    Load_PDF_File_Header();
    table_ = std::make_unique<CPDF_Xref_Table>();
    // Objects may be needed while sections are read (indirect stream lengths).
    CreateObjectTable();
    if (afterStartxref < 0) KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kLoadStructure, "startxref not found");
    FileInputBuffer input(this, afterStartxref);
    std::int64_t startxref = 0;
    if (!CToken::Load_Token_Int(input, startxref)) startxref = 0;
    lastSectionOffset_ = startxref + headerOffset_;
    std::int64_t offset = lastSectionOffset_;
    if (SectionMayStartAt(this, offset)) {
      while (Load_One_Xref(offset)) {}
      CreateObjectTable();
      return;
    }
    // Listed as a section read, as a failed reading of it leaves it.
    sectionOffsets_.push_back(offset);
    rebuildReason = kNoSection;
  } catch (const CFile_Level_Exception& error) {
    rebuildReason = error.GetShortMessage();
  }
  objects_.reset();
  table_ = std::make_unique<CPDF_Xref_Table>();
  Load_All_Xrefs_Manually(rebuildReason);
  CreateObjectTable();
}

void PDFFile::Load_PDF_File_Header() {
  headerOffset_ = 0;
  FileInputBuffer input(this, 0);
  static constexpr std::string_view kHeader = "%PDF-";
  std::size_t matched = 0;
  while (matched < kHeader.size()) {
    if (input.IsEnd()) KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kLoadHeader, "PDF header id missing");
    // A byte that breaks the match is not looked at again as the start of a new one.
    matched = input.GetChar() == static_cast<std::uint8_t>(kHeader[matched]) ? matched + 1 : 0;
  }
  const std::int64_t offset = input.GetPosition() - static_cast<std::int64_t>(kHeader.size());
  if (offset > std::numeric_limits<std::int32_t>::max()) {
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kLoadHeader, "PDF header id missing");
  }
  headerOffset_ = static_cast<std::int32_t>(offset);
  if (headerOffset_ != 0) {
    AddRepair(FileRepair::Kind::HeaderMoved, 0, offset,
              "header found at offset " + std::to_string(offset) + "; the bytes before it are ignored");
  }
  const auto major = static_cast<std::uint8_t>(input.GetChar() - '0');
  std::int32_t minor = 0;
  if (input.GetChar() != '.' || !CToken::Load_Int(input, minor)) {
    KELO_CORE_THROW(CFile_Exception, FileError::NotPdf, kLoadHeader, "PDF header id missing");
  }
  majorVersion_ = major;
  minorVersion_ = static_cast<std::uint8_t>(minor);
}

bool PDFFile::Load_One_Xref(std::int64_t& offset) { return LoadSection(offset, true); }

bool PDFFile::LoadSection(std::int64_t& offset, bool classicAllowed) {
  const std::int64_t sectionOffset = offset;
  sectionOffsets_.push_back(sectionOffset);
  FileInputBuffer input(this, sectionOffset);

  if (CToken::Peek_Token(input, ETT_Keyword, EKW_XRef)) {
    // The stream named by XRefStm must be a stream, so hybrid sections cannot chain each other.
    if (!classicAllowed) KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadOneXref, "Failed to load xref");
    CToken::Pass_Keyword(input, EKW_XRef);
    while (CToken::Peek_Token(input, ETT_Int, EKW_Any)) {
      std::int32_t first = 0;
      std::int32_t count = 0;
      CToken::Load_Int(input, first);
      if (!CToken::Peek_Token(input, ETT_Int, EKW_Any)) {
        KELO_CORE_THROW(CToken_Exception, TokenError::BadCrossReference, kLoadOneXref, "No find reference or trailer");
      }
      CToken::Load_Int(input, count);
      table_->Load_Table_Section(input, first, count);
    }
    if (!CToken::Peek_Token(input, ETT_Keyword, EKW_Trailer)) {
      KELO_CORE_THROW(CToken_Exception, TokenError::BadCrossReference, kLoadOneXref, "No find reference or trailer");
    }
    Load_Trailer(input);
    if (const std::int64_t xrefStm = table_->GetXRefStm(); xrefStm != 0) {
      // Offsets in the file count from the header, this one too. The chain goes on from this
      // section's Prev, whatever the stream says.
      const std::int64_t prev = table_->GetPrev();
      table_->SetXRefStm(0);
      std::int64_t streamOffset = xrefStm + headerOffset_;
      LoadSection(streamOffset, false);
      table_->SetPrev(prev);
    }
  } else {
    std::int32_t number = 0;
    std::int32_t generation = 0;
    if (!CToken::Load_Int(input, number) || !CToken::Load_Int(input, generation) ||
        !CToken::Pass_Keyword(input, EKW_Obj)) {
      KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadOneXref, "Failed to load xref");
    }
    std::unique_ptr<PDFObject> object = parser_.Load_Object(input, number, static_cast<std::uint16_t>(generation));
    if (!object || object->GetType() != EPOT_Stream) {
      KELO_CORE_THROW(CToken_Exception, TokenError::Unexpected, kLoadOneXref, "Failed to load xref");
    }
    table_->Load_Stream_Section(static_cast<PDFObjectStream&>(*object), *this);
  }
  if (!classicAllowed) return false;
  table_->Commit_Free_Entries();

  const std::int64_t prev = table_->GetPrev();
  const std::int64_t next = prev + headerOffset_;
  if (prev == 0 || next == sectionOffset) return false;
  if (prev < 0) {
    KELO_CORE_THROW(CPDF_File_Structure_Exception, TokenError::BadCrossReference, kLoadOneXref,
                    "Negative offset in the chain of cross-reference sections");
  }
  // A Prev that leads back to a section already read would be followed forever. Every section of
  // the loop has been read by then, newest first, so the chain ends there with nothing lost.
  if (std::find(sectionOffsets_.begin(), sectionOffsets_.end(), next) != sectionOffsets_.end()) {
    AddRepair(FileRepair::Kind::SectionLoopCut, 0, sectionOffset,
              "cross-reference section at offset " + std::to_string(sectionOffset) + " names the section at offset " +
                  std::to_string(next) + " read before as the previous one; the chain ends there");
    return false;
  }
  offset = next;
  return true;
}

void PDFFile::Load_Trailer(InputBuffer& input) {
  if (!CToken::Pass_Keyword(input, EKW_Trailer)) {
    KELO_CORE_THROW(CTrailer_Exception, TrailerError::Missing, kLoadTrailer, "There is no trailer in file");
  }
  bool dictionary = false;
  try {
    dictionary = CToken::Pass_Token(input, ETT_Dictionary_Begin);
  } catch (const CCore_Exception&) {
    dictionary = false;
  }
  if (!dictionary) KELO_CORE_THROW(CTrailer_Exception, TrailerError::NotDictionary, kLoadTrailer, "Dictionary");
  const std::unique_ptr<PDFObjectDictionary> trailer = parser_.Load_Dictionary(input, 0, 0);
  table_->Merge_Trailer(*trailer);
}

}  // namespace Core
