#pragma once
// The entry through which pages, forms, tiling patterns, Type 3 glyphs and appearance streams
// turn their content into page elements: the decoded bytes of one stream, or of an array of
// streams joined with a line feed between them (so that the last token of one stream never runs
// into the first of the next), parsed into the target sequence.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Core {

class PageElementSequence;
class PageRepository;
class PDFFile;
class PDFObject;

// Resolves `contents` (a reference, a stream or an array of references to streams) through the
// resources' file and appends the elements of its operators to `target`. Content that holds no
// byte leaves the target as it is. Raises CObjects_Exception "Reference" (code 20) for an array
// element that leads to something other than a stream, before anything is parsed; syntax errors
// in the content never leave the call. Text that outgrows the page's decoding limit ends the parse
// with PageDecodingLimitExceeded (page_decoding_limit.h), the elements made before it kept.
void ParseContentStream(PageElementSequence& target, const PDFObject& contents, PageRepository& resources);
// Content stored in more bytes than this is parsed by ParseContentStream as it is decoded, through
// a window of kParseWindowBytes blocks, and its decoded bytes are never held whole; smaller content
// is gathered whole, which is fastest for the many small streams of forms, patterns and glyphs.
inline constexpr std::size_t kStreamedStoredBytes = std::size_t{16} << 10;
inline constexpr std::size_t kParseWindowBytes = std::size_t{64} << 10;

// Parses decoded content bytes as ParseContentStream parses what it gathers.
void ParseContentBytes(PageElementSequence& target, std::string_view content, PageRepository& resources);

// As ParseContentStream, for a road that reads only the text: the painted paths are left out
// (PageElementSequenceBuilder::LeavePaintedPathsOut), so a page of vector art holds no more than
// its text, images and clips.
void ParseContentText(PageElementSequence& target, const PDFObject& contents, PageRepository& resources);

// As ParseContentText, for a reader that takes the text as it comes: each run of `limit` elements
// and shown strings goes to `piece` and is dropped (PageElementSequenceBuilder::SetPieces), so
// that what is held at once is bounded by the piece however much text the page shows.
void ParseContentTextInPieces(const PDFObject& contents, PageRepository& resources, std::size_t limit,
                              const std::function<void(PageElementSequence& piece)>& piece);

// The gathered, decoded bytes that ParseContentStream parses.
std::string GatherContent(const PDFObject& contents, PDFFile* file);

// What the content's streams take as stored in the file (before decoding), as their lengths say;
// nothing is decoded.
std::size_t StoredContentBytes(const PDFObject& contents, PDFFile* file);

// True when the content object holds no data: no stream, or only streams that are empty.
bool IsContentEmpty(const PDFObject& contents, PDFFile* file);

}  // namespace Core
