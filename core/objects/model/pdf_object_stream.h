#pragma once
// A PDF stream: its dictionary (the entries that drive decoding held in their own slots, all
// others in a sorted map), its data buffer and the state of that data.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/model/pdf_object.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

// Filter codes, shared by everything that builds or inspects streams.
namespace FilterCode {
inline constexpr int None = 0;
inline constexpr int ASCIIHex = 1;
inline constexpr int ASCII85 = 2;
inline constexpr int LZW = 3;
inline constexpr int Flate = 4;
inline constexpr int RunLength = 5;
inline constexpr int CCITTFax = 6;
inline constexpr int JBIG2 = 7;
inline constexpr int DCT = 8;
inline constexpr int JPX = 9;
}  // namespace FilterCode

// The filter name of a code; "FlateDecode" for codes outside 1 to 9, null for 0.
const char* FilterNameOfCode(int code);

// `data` Flate-compressed for writing. Raises CObjects_Exception (code 23) when compression
// fails, so a save never writes a truncated stream.
std::vector<std::uint8_t> CompressForWriting(std::span<const std::uint8_t> data);

// Where a stream's data stands.
enum class StreamState : int {
  NotLoaded = 0,  // no buffer; the bytes lie in the source file at the data position
  Raw = 1,  // bytes as stored in the file (still encrypted when the file is)
  Decrypted = 2,  // filters still applied
  Decoded = 3,  // plain content
};

// The stream dictionary entries that decoding reads, each in the slot of its kind.
// At most one slot of each entry is filled, except DecodeParms (see the parsed-dictionary constructor).
struct StreamEntries {
  std::unique_ptr<PDFObjectReference> lengthRef;
  std::unique_ptr<PDFObjectName> filterName;
  std::unique_ptr<PDFObjectArray> filterArray;
  std::unique_ptr<PDFObjectReference> filterRef;
  std::unique_ptr<PDFObjectDictionary> decodeParmsDict;
  std::unique_ptr<PDFObjectArray> decodeParmsArray;
  std::unique_ptr<PDFObjectReference> decodeParmsRef;
  std::unique_ptr<PDFObjectReference> fileSpec;  // F
  std::unique_ptr<PDFObjectName> fFilterName;
  std::unique_ptr<PDFObjectArray> fFilterArray;
  std::unique_ptr<PDFObjectDictionary> fDecodeParmsDict;
  std::unique_ptr<PDFObjectArray> fDecodeParmsArray;
  std::int64_t dl = 0;  // 0 when absent
};

class PDFObjectStream : public PDFObject {
 public:
  // Empty: length known, no data, not loaded, Length 0.
  PDFObjectStream();
  // A copy of `bytes` as raw data; Length is their size.
  explicit PDFObjectStream(std::string_view bytes);
  // The file reader's form: routes every entry of the parsed dictionary to its slot. Raises
  // CObjects_Exception (code 19) for an entry of a wrong kind. The rvalue form moves the values.
  explicit PDFObjectStream(const PDFObjectDictionary& parsed);
  explicit PDFObjectStream(PDFObjectDictionary&& parsed);
  // Raw data taken over, with the Filter named after `filterCode` (none for 0).
  PDFObjectStream(std::vector<std::uint8_t> data, int filterCode);
  // Content that the decoder reads from a file on disk; Filter FlateDecode, no data yet.
  explicit PDFObjectStream(const std::wstring& externalPath);

  PDFObjectStream(const PDFObjectStream&) = delete;
  PDFObjectStream& operator=(const PDFObjectStream&) = delete;

  // Entries other than the routed ones.
  PDFObject* Get(std::string_view key);
  const PDFObject* Get(std::string_view key) const;
  // Stores a clone (made before the old value goes), as PDFObjectDictionary::Set.
  void Set(std::string_view key, const PDFObject& value);
  void Set(std::string_view key, std::unique_ptr<PDFObject> value);
  const PDFObjectDictionary::Entries& GetOtherEntries() const { return others_; }
  // Removes the "Metadata" entry; true when there was one.
  bool RemoveMetadata();

  StreamEntries& GetEntries() { return entries_; }
  const StreamEntries& GetEntries() const { return entries_; }

  // Takes the data over; the previous buffer is freed.
  void SetData(std::vector<std::uint8_t> data);
  bool HasData() const { return hasData_; }
  const std::vector<std::uint8_t>& GetBuffer() const { return data_; }
  // Frees the data (state NotLoaded) unless the owner asked to keep it in memory.
  void ReleaseData();
  // Hands the data to the caller without a copy and leaves the stream without it (state
  // NotLoaded), for a stream the caller owns alone.
  std::vector<std::uint8_t> TakeData();
  // Brings the data to the decoded state through the file, copies it, then releases it.
  // Raises std::runtime_error "Load Stream failed." when the data cannot be loaded.
  std::string GetData(IObjectSource* file);

  StreamState GetState() const { return state_; }
  void SetState(StreamState state) { state_ = state; }

  std::int64_t GetLength() const { return length_; }
  bool IsLengthKnown() const { return lengthKnown_; }
  void SetLength(std::int64_t length) {
    length_ = length;
    lengthKnown_ = true;
  }

  void SetReleasable(bool releasable) { keepInMemory_ = !releasable; }
  bool IsReleasable() const { return !keepInMemory_; }

  // Byte offset of the first data byte in the file the stream was read from or last written to.
  std::uint64_t GetDataPosition() const { return dataPosition_; }
  void SetDataPosition(std::uint64_t position) { dataPosition_ = position; }

  // The indirect object holding the stream (the security handler derives its key from it).
  std::int32_t GetObjectNumber() const { return objectNumber_; }
  std::uint16_t GetGeneration() const { return generation_; }
  void SetObjectId(std::int32_t number, std::uint16_t generation) {
    objectNumber_ = number;
    generation_ = generation;
  }

  const std::wstring& GetExternalPath() const { return externalPath_; }

  // The code of the single Filter name; 0 when absent, an array, or any other name.
  int GetFilterKind() const;
  // False when Length is non-zero; otherwise true unless a Length reference resolves to a
  // non-zero number.
  bool IsEmpty(IObjectSource* file) const;

  // Writes the dictionary, "stream", the data and "endstream". Decoded data is compressed with
  // Flate first; a compression failure raises before anything is written. Afterwards the data
  // is released and the data position names the data in the new output.
  void Save(OutputBuffer& out) override;
  // Writes the dictionary of data held as stored (not decoded) with `length` as its Length, and
  // the "stream" line. For writers that copy the data from elsewhere in blocks and then end it
  // with "\r\nendstream" themselves.
  void SaveHead(OutputBuffer& out, std::int64_t length) const;
  std::unique_ptr<PDFObject> Clone() const override;
  // Two streams read from a file are equal when they are the same data in it (different
  // positions raise); streams built in memory compare by dictionary and data.
  bool IsEqual(const PDFObject* other) const override;

 private:
  void Route(const std::string& key, std::unique_ptr<PDFObject> value);
  // The data and "endstream"; the data is released afterwards.
  void SaveData(OutputBuffer& out);
  bool ContentEqual(const PDFObjectStream& other) const;

  bool lengthKnown_ = true;
  std::uint64_t dataPosition_ = 0;
  std::int32_t objectNumber_ = 0;
  std::uint16_t generation_ = 0;
  StreamEntries entries_;
  PDFObjectDictionary::Entries others_;
  std::wstring externalPath_;
  std::vector<std::uint8_t> data_;
  bool hasData_ = false;
  StreamState state_ = StreamState::NotLoaded;
  bool keepInMemory_ = false;
  std::int64_t length_ = 0;
};

}  // namespace Core
