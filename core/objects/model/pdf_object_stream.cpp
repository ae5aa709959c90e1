#include "core/objects/model/pdf_object_stream.h"

#include <stdexcept>

#include "core/codecs/flate/flate_encode.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_object_number.h"

namespace Core {

namespace {
constexpr const char* kFilterNames[] = {nullptr,       "ASCIIHexDecode",  "ASCII85Decode",  "LZWDecode",
                                        "FlateDecode", "RunLengthDecode", "CCITTFaxDecode", "JBIG2Decode",
                                        "DCTDecode",   "JPXDecode"};
constexpr int kFilterCount = sizeof kFilterNames / sizeof kFilterNames[0];

constexpr const char* kConstructor = "Core::PDFObjectStream::PDFObjectStream";

template <class T>
std::unique_ptr<T> Take(std::unique_ptr<PDFObject>& value) {
  return std::unique_ptr<T>(static_cast<T*>(value.release()));
}

// Both null, or both present and equal.
template <class T>
bool SlotEqual(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return a->IsEqual(b.get());
}

void SaveSlot(OutputBuffer& out, const char* key, PDFObject* value) {
  out.WriteString(key);
  value->Save(out);
}
}  // namespace

std::vector<std::uint8_t> CompressForWriting(std::span<const std::uint8_t> data) {
  CodecResult compressed = FlateEncode(data);
  if (!compressed.ok) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotSave, "Core::CompressForWriting",
                    "Can't save stream. " + compressed.error);
  }
  return std::move(compressed.data);
}

const char* FilterNameOfCode(int code) {
  if (code == FilterCode::None) return nullptr;
  if (code < 0 || code >= kFilterCount) return "FlateDecode";
  return kFilterNames[code];
}

PDFObjectStream::PDFObjectStream() : PDFObject(EPOT_Stream) {}

PDFObjectStream::PDFObjectStream(std::string_view bytes)
    : PDFObject(EPOT_Stream),
      data_(bytes.begin(), bytes.end()),
      hasData_(true),
      state_(StreamState::Raw),
      length_(static_cast<std::int64_t>(bytes.size())) {}

PDFObjectStream::PDFObjectStream(const PDFObjectDictionary& parsed) : PDFObject(EPOT_Stream) {
  for (const auto& [key, value] : parsed) Route(key, value->Clone());
  lengthKnown_ = !entries_.lengthRef;
}

PDFObjectStream::PDFObjectStream(PDFObjectDictionary&& parsed) : PDFObject(EPOT_Stream) {
  for (auto& [key, value] : parsed.ReleaseEntries()) Route(key, std::move(value));
  lengthKnown_ = !entries_.lengthRef;
}

PDFObjectStream::PDFObjectStream(std::vector<std::uint8_t> data, int filterCode)
    : PDFObject(EPOT_Stream),
      data_(std::move(data)),
      hasData_(true),
      state_(StreamState::Raw),
      length_(static_cast<std::int64_t>(data_.size())) {
  if (const char* name = FilterNameOfCode(filterCode)) entries_.filterName = std::make_unique<PDFObjectName>(name);
}

PDFObjectStream::PDFObjectStream(const std::wstring& externalPath)
    : PDFObject(EPOT_Stream), externalPath_(externalPath), state_(StreamState::Raw) {
  entries_.filterName = std::make_unique<PDFObjectName>("FlateDecode");
}

void PDFObjectStream::Route(const std::string& key, std::unique_ptr<PDFObject> value) {
  const PDFObjectType type = value->GetType();
  if (key == "Length") {
    if (type == EPOT_Int) {
      length_ = static_cast<const PDFObjectInt&>(*value).GetValue();
    } else if (type == EPOT_Reference) {
      entries_.lengthRef = Take<PDFObjectReference>(value);
    } else {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor,
                      " Wrong stream format. Type Length");
    }
  } else if (key == "Filter") {
    if (type == EPOT_Name) {
      entries_.filterName = Take<PDFObjectName>(value);
    } else if (type == EPOT_Array) {
      entries_.filterArray = Take<PDFObjectArray>(value);
    } else if (type == EPOT_Reference) {
      entries_.filterRef = Take<PDFObjectReference>(value);
    } else {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor,
                      "Wrong stream format. Type Filter");
    }
  } else if (key == "DP" || key == "DecodeParms") {
    // "DP" sorts first and only fills an empty slot; "DecodeParms" takes its slot over.
    const bool overrides = key == "DecodeParms";
    if (type == EPOT_Dictionary) {
      if (overrides || !entries_.decodeParmsDict) entries_.decodeParmsDict = Take<PDFObjectDictionary>(value);
    } else if (type == EPOT_Array) {
      if (overrides || !entries_.decodeParmsArray) entries_.decodeParmsArray = Take<PDFObjectArray>(value);
    } else if (type == EPOT_Reference) {
      entries_.decodeParmsRef = Take<PDFObjectReference>(value);
    } else {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor,
                      "Wrong stream format. Type DecodeParms");
    }
  } else if (key == "F") {
    if (type != EPOT_Reference) {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor, "Wrong stream format. Type F");
    }
    entries_.fileSpec = Take<PDFObjectReference>(value);
  } else if (key == "FFilter") {
    if (type == EPOT_Name) {
      entries_.fFilterName = Take<PDFObjectName>(value);
    } else if (type == EPOT_Array) {
      entries_.fFilterArray = Take<PDFObjectArray>(value);
    } else {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor,
                      "Wrong stream format. Type FFilter");
    }
  } else if (key == "FDecodeParms") {
    if (type == EPOT_Dictionary) {
      entries_.fDecodeParmsDict = Take<PDFObjectDictionary>(value);
    } else if (type == EPOT_Array) {
      entries_.fDecodeParmsArray = Take<PDFObjectArray>(value);
    } else {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor,
                      "Wrong stream format. Type FDecodeParms");
    }
  } else if (key == "DL") {
    if (type != EPOT_Int) {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongStreamEntry, kConstructor, "Wrong stream format. Type DL");
    }
    entries_.dl = static_cast<const PDFObjectInt&>(*value).GetValue();
  } else {
    PDFObjectDictionary::SetEntry(others_, key, std::move(value));
  }
}

PDFObject* PDFObjectStream::Get(std::string_view key) {
  const auto it = others_.find(key);
  return it == others_.end() ? nullptr : it->second.get();
}

const PDFObject* PDFObjectStream::Get(std::string_view key) const {
  const auto it = others_.find(key);
  return it == others_.end() ? nullptr : it->second.get();
}

void PDFObjectStream::Set(std::string_view key, const PDFObject& value) {
  PDFObjectDictionary::SetEntry(others_, key, value.Clone());
}

void PDFObjectStream::Set(std::string_view key, std::unique_ptr<PDFObject> value) {
  PDFObjectDictionary::SetEntry(others_, key, std::move(value));
}

bool PDFObjectStream::RemoveMetadata() { return others_.erase("Metadata") > 0; }

void PDFObjectStream::SetData(std::vector<std::uint8_t> data) {
  data_ = std::move(data);
  hasData_ = true;
}

void PDFObjectStream::ReleaseData() {
  if (keepInMemory_) return;
  std::vector<std::uint8_t>().swap(data_);
  hasData_ = false;
  state_ = StreamState::NotLoaded;
}

std::vector<std::uint8_t> PDFObjectStream::TakeData() {
  std::vector<std::uint8_t> data = std::move(data_);
  data_.clear();
  hasData_ = false;
  state_ = StreamState::NotLoaded;
  return data;
}

std::string PDFObjectStream::GetData(IObjectSource* file) {
  if (state_ != StreamState::Decoded && (!file || !file->EnsureStreamLoaded(*this))) {
    throw CObjects_Exception(ObjectError::CannotLoad, "Load Stream failed.");
  }
  std::string bytes(data_.begin(), data_.end());
  ReleaseData();
  return bytes;
}

int PDFObjectStream::GetFilterKind() const {
  if (!entries_.filterName) return FilterCode::None;
  const std::string& name = entries_.filterName->GetName();
  for (int code = 1; code < kFilterCount; ++code) {
    if (name == kFilterNames[code]) return code;
  }
  return FilterCode::None;
}

bool PDFObjectStream::IsEmpty(IObjectSource* file) const {
  if (length_ != 0) return false;
  if (!entries_.lengthRef) return true;
  const PDFObjectNumber* number = entries_.lengthRef->ToNumber(file);
  return !number || number->AsInteger() == 0;
}

void PDFObjectStream::Save(OutputBuffer& out) {
  if (state_ == StreamState::Decoded) {
    // Compress before writing anything: a failure raises and leaves the stream as it was.
    std::vector<std::uint8_t> compressed = CompressForWriting(data_);
    data_ = std::move(compressed);
    hasData_ = true;
    // The stream now describes what was written: one Flate filter over the data, nothing else.
    entries_.filterName = std::make_unique<PDFObjectName>("FlateDecode");
    entries_.filterArray.reset();
    entries_.filterRef.reset();
    entries_.decodeParmsDict.reset();
    entries_.decodeParmsArray.reset();
    entries_.decodeParmsRef.reset();
    entries_.fileSpec.reset();
    entries_.fFilterName.reset();
    entries_.fFilterArray.reset();
    entries_.fDecodeParmsDict.reset();
    entries_.fDecodeParmsArray.reset();
    entries_.dl = 0;
    length_ = static_cast<std::int64_t>(data_.size());
    out.Write("<</Length ", 10);
    out.WriteInteger(length_);
    out.Write("/Filter/FlateDecode", 19);
    PDFObjectDictionary::SaveEntries(others_, out);
    out.Write(">>stream\r\n", 10);
  } else {
    length_ = static_cast<std::int64_t>(data_.size());
    SaveHead(out, length_);
  }
  SaveData(out);
}

void PDFObjectStream::SaveHead(OutputBuffer& out, std::int64_t length) const {
  out.Write("<</Length ", 10);
  out.WriteInteger(length);
  if (entries_.filterName) {
    SaveSlot(out, "/Filter ", entries_.filterName.get());
  } else if (entries_.filterArray) {
    SaveSlot(out, "/Filter ", entries_.filterArray.get());
  } else if (entries_.filterRef) {
    SaveSlot(out, "/Filter ", entries_.filterRef.get());
  }
  if (entries_.decodeParmsDict) {
    SaveSlot(out, "/DecodeParms ", entries_.decodeParmsDict.get());
  } else if (entries_.decodeParmsArray) {
    SaveSlot(out, "/DecodeParms ", entries_.decodeParmsArray.get());
  } else if (entries_.decodeParmsRef) {
    SaveSlot(out, "/DecodeParms ", entries_.decodeParmsRef.get());
  }
  if (entries_.fileSpec) SaveSlot(out, "/F ", entries_.fileSpec.get());
  if (entries_.fFilterName) {
    SaveSlot(out, "/FFilter ", entries_.fFilterName.get());
  } else if (entries_.fFilterArray) {
    SaveSlot(out, "/FFilter ", entries_.fFilterArray.get());
  }
  if (entries_.fDecodeParmsDict) {
    SaveSlot(out, "/FDecodeParms ", entries_.fDecodeParmsDict.get());
  } else if (entries_.fDecodeParmsArray) {
    SaveSlot(out, "/FDecodeParms ", entries_.fDecodeParmsArray.get());
  }
  if (entries_.dl != 0) {
    out.Write("/DL ", 4);
    out.WriteInteger(entries_.dl);
  }
  PDFObjectDictionary::SaveEntries(others_, out);
  out.Write(">>stream\r\n", 10);
}

void PDFObjectStream::SaveData(OutputBuffer& out) {
  dataPosition_ = out.GetPosition();
  if (!data_.empty()) out.Write(data_.data(), data_.size());
  out.Write("\r\nendstream", 11);

  std::vector<std::uint8_t>().swap(data_);
  hasData_ = false;
  state_ = StreamState::NotLoaded;
  keepInMemory_ = false;
}

std::unique_ptr<PDFObject> PDFObjectStream::Clone() const {
  auto copy = std::make_unique<PDFObjectStream>();
  copy->dataPosition_ = dataPosition_;
  copy->objectNumber_ = objectNumber_;
  copy->generation_ = generation_;
  copy->length_ = length_;
  StreamEntries& e = copy->entries_;
  e.lengthRef = CloneAs(entries_.lengthRef);
  e.filterName = CloneAs(entries_.filterName);
  e.filterArray = CloneAs(entries_.filterArray);
  e.filterRef = CloneAs(entries_.filterRef);
  e.decodeParmsDict = CloneAs(entries_.decodeParmsDict);
  e.decodeParmsArray = CloneAs(entries_.decodeParmsArray);
  e.decodeParmsRef = CloneAs(entries_.decodeParmsRef);
  e.fileSpec = CloneAs(entries_.fileSpec);
  e.fFilterName = CloneAs(entries_.fFilterName);
  e.fFilterArray = CloneAs(entries_.fFilterArray);
  e.fDecodeParmsDict = CloneAs(entries_.fDecodeParmsDict);
  e.fDecodeParmsArray = CloneAs(entries_.fDecodeParmsArray);
  e.dl = entries_.dl;
  copy->externalPath_ = externalPath_;
  PDFObjectDictionary::CloneEntries(others_, copy->others_);
  copy->keepInMemory_ = keepInMemory_;
  if (hasData_) {
    copy->data_ = data_;
    copy->hasData_ = true;
    copy->state_ = state_;
  }
  copy->lengthKnown_ = true;
  return copy;
}

bool PDFObjectStream::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Stream) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectStream::IsEqual",
                    "Object type isn't Stream");
  }
  const auto& stream = static_cast<const PDFObjectStream&>(*other);
  if (dataPosition_ != 0 && stream.dataPosition_ != 0) {
    // Both name data in a file: the same data or different streams.
    if (dataPosition_ == stream.dataPosition_) return true;
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongSort, "Core::PDFObjectStream::IsEqual", "PDFObjectStream");
  }
  // A position of 0 says nothing about identity (every stream built in memory has it).
  return ContentEqual(stream);
}

bool PDFObjectStream::ContentEqual(const PDFObjectStream& other) const {
  if (dataPosition_ != other.dataPosition_ || hasData_ != other.hasData_ || state_ != other.state_) return false;
  if (data_ != other.data_ || length_ != other.length_ || externalPath_ != other.externalPath_) return false;
  const StreamEntries& a = entries_;
  const StreamEntries& b = other.entries_;
  return a.dl == b.dl && SlotEqual(a.lengthRef, b.lengthRef) && SlotEqual(a.filterName, b.filterName) &&
         SlotEqual(a.filterArray, b.filterArray) && SlotEqual(a.filterRef, b.filterRef) &&
         SlotEqual(a.decodeParmsDict, b.decodeParmsDict) && SlotEqual(a.decodeParmsArray, b.decodeParmsArray) &&
         SlotEqual(a.decodeParmsRef, b.decodeParmsRef) && SlotEqual(a.fileSpec, b.fileSpec) &&
         SlotEqual(a.fFilterName, b.fFilterName) && SlotEqual(a.fFilterArray, b.fFilterArray) &&
         SlotEqual(a.fDecodeParmsDict, b.fDecodeParmsDict) && SlotEqual(a.fDecodeParmsArray, b.fDecodeParmsArray) &&
         PDFObjectDictionary::EntriesEqual(others_, other.others_);
}

}  // namespace Core
