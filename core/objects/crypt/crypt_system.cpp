#include "core/objects/crypt/crypt_system.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/crypt/crypt_algorithm.h"
#include "core/objects/crypt/crypt_algorithm_aes128.h"
#include "core/objects/crypt/crypt_algorithm_aes256.h"
#include "core/objects/crypt/crypt_algorithm_rc4_128.h"
#include "core/objects/crypt/crypt_algorithm_rc4_40.h"
#include "core/objects/crypt/password_encoding.h"

namespace Core {

namespace {

constexpr const char* kWrongStructure = "Wrong encryption dictionary structure";

// Entries are taken as they stand: a reference inside the Encrypt dictionary is not followed.
const PDFObjectString* StringEntry(const PDFObjectDictionary& dictionary, std::string_view key) {
  const PDFObject* value = dictionary.Get(key);
  if (!value || (value->GetType() != EPOT_Literal && value->GetType() != EPOT_HexString)) return nullptr;
  return static_cast<const PDFObjectString*>(value);
}

const PDFObjectInt* IntEntry(const PDFObjectDictionary& dictionary, std::string_view key) {
  const PDFObject* value = dictionary.Get(key);
  return value && value->GetType() == EPOT_Int ? static_cast<const PDFObjectInt*>(value) : nullptr;
}

const PDFObjectName* NameEntry(const PDFObjectDictionary* dictionary, std::string_view key) {
  const PDFObject* value = dictionary ? dictionary->Get(key) : nullptr;
  return value && value->GetType() == EPOT_Name ? static_cast<const PDFObjectName*>(value) : nullptr;
}

const PDFObjectDictionary* DictionaryEntry(const PDFObjectDictionary* dictionary, std::string_view key) {
  const PDFObject* value = dictionary ? dictionary->Get(key) : nullptr;
  return value && value->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(value) : nullptr;
}

std::string RequiredString(const PDFObjectDictionary& dictionary, std::string_view key, std::size_t minimum,
                           std::size_t keep = std::string::npos) {
  const PDFObjectString* value = StringEntry(dictionary, key);
  if (!value || value->GetBytes().size() < minimum) throw std::logic_error(kWrongStructure);
  return value->GetBytes().substr(0, keep);
}

std::int32_t RequiredLow32(const PDFObjectDictionary& dictionary, std::string_view key) {
  const PDFObjectInt* value = IntEntry(dictionary, key);
  if (!value) throw std::logic_error(kWrongStructure);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->GetValue()));
}

// An Encrypt dictionary with EFF protects only embedded files, unless StmF or StrF names a
// crypt filter for the document's own streams or strings as well.
bool ProtectsOnlyEmbeddedFiles(const PDFObjectDictionary& encrypt) {
  if (!encrypt.Get("EFF")) return false;
  for (const char* key : {"StmF", "StrF"}) {
    const PDFObjectName* filter = NameEntry(&encrypt, key);
    if (filter && filter->GetName() != "Identity") return false;
  }
  return true;
}

bool IsMetadataStream(const PDFObjectStream& stream) {
  const PDFObject* type = stream.Get("Type");
  return type && type->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(type)->GetName() == "Metadata";
}

// A stream whose first filter is the Identity crypt filter is stored in the clear.
bool HasIdentityCryptFilter(const PDFObjectStream& stream) {
  const StreamEntries& entries = stream.GetEntries();
  const PDFObjectDictionary* parameters = nullptr;
  if (entries.filterName) {
    if (entries.filterName->GetName() != "Crypt") return false;
    parameters = entries.decodeParmsDict.get();
  } else if (entries.filterArray && entries.filterArray->Size() > 0) {
    const PDFObject* first = entries.filterArray->Get(0);
    if (first->GetType() != EPOT_Name || static_cast<const PDFObjectName*>(first)->GetName() != "Crypt") return false;
    if (entries.decodeParmsArray && entries.decodeParmsArray->Size() > 0 &&
        entries.decodeParmsArray->Get(0)->GetType() == EPOT_Dictionary) {
      parameters = static_cast<const PDFObjectDictionary*>(entries.decodeParmsArray->Get(0));
    }
  } else {
    return false;
  }
  const PDFObjectName* name = NameEntry(parameters, "Name");
  return !name || name->GetName() == "Identity";
}

// Streams that the protection leaves in the clear.
bool StaysInClear(const PDFObjectStream& stream, const CryptSettings& settings) {
  if (HasIdentityCryptFilter(stream)) return true;
  return settings.GetRevision() >= 4 && !settings.GetEncryptMetadata() && IsMetadataStream(stream);
}

bool IsString(const PDFObject& object) {
  return object.GetType() == EPOT_Literal || object.GetType() == EPOT_HexString;
}

std::span<const std::uint8_t> BytesOf(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::shared_ptr<CryptAlgorithm> CreateCryptAlgorithm(const CryptSettings& settings, const std::string& identifier) {
  switch (settings.GetAlgorithmKind()) {
    case CryptSettings::kRC4Bits40: return std::make_shared<CryptAlgorithmRC4BitCount40>(settings, identifier);
    case CryptSettings::kRC4Bits128:
      return std::make_shared<CryptAlgorithmRC4BitCountFrom40To128>(settings, identifier);
    case CryptSettings::kAes128: return std::make_shared<CryptAlgorithmAesBitCount128>(settings, identifier);
    default: return std::make_shared<CryptAlgorithmAesBitCount256>(settings);
  }
}

CryptSystem::CryptSystem(const PDFObjectDictionary* encrypt, const PDFObjectArray* id) {
  if (id && id->Size() > 0 && IsString(*id->Get(0))) {
    identifier_ = static_cast<const PDFObjectString*>(id->Get(0))->GetBytes();
  }
  if (!encrypt || ProtectsOnlyEmbeddedFiles(*encrypt)) return;

  Settings settings;
  settings.SetU(RequiredString(*encrypt, "U", 32));
  settings.SetO(RequiredString(*encrypt, "O", 32));
  settings.SetRevision(RequiredLow32(*encrypt, "R"));
  settings.SetPermissions(RequiredLow32(*encrypt, "P"));
  const std::int32_t revision = settings.GetRevision();
  // Revisions 2 to 5 are read; a file of another (AES-256 of PDF 2.0 is 6) is refused as such,
  // not as a damaged one.
  if (revision < 2 || revision > 5)
    KELO_CORE_THROW(CEncryption_Exception, EncryptionError::UnsupportedHandler, "Core::CryptSystem::CryptSystem",
                    "Unsupported CryptAlgorithm type");
  if (revision == 5) {
    settings.SetUE(RequiredString(*encrypt, "UE", 32, 32));
    settings.SetOE(RequiredString(*encrypt, "OE", 32, 32));
    settings.SetPerms(RequiredString(*encrypt, "Perms", 16, 16));
    // The salts lie in bytes 32 to 47.
    if (settings.GetU().size() < 48 || settings.GetO().size() < 48) throw std::logic_error(kWrongStructure);
  }
  const PDFObject* encryptMetadata = encrypt->Get("EncryptMetadata");
  settings.SetEncryptMetadata(!encryptMetadata || encryptMetadata->GetType() != EPOT_Bool ||
                              static_cast<const PDFObjectBool*>(encryptMetadata)->GetValue());
  // Only the crypt filter named StdCF is consulted.
  if (const PDFObjectName* method = NameEntry(DictionaryEntry(DictionaryEntry(encrypt, "CF"), "StdCF"), "CFM")) {
    settings.SetCryptFilterMethod(method->GetName());
  }
  if (const PDFObjectInt* length = IntEntry(*encrypt, "Length")) {
    const std::int64_t bytes = length->GetValue() / 8;
    // Keys of revisions 2 to 4 are prefixes of one MD5 digest.
    if (revision >= 2 && revision <= 4 && (bytes < 0 || bytes > 16)) throw std::logic_error(kWrongStructure);
    settings.SetKeyLength(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(bytes, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX})));
  }
  if (const PDFObjectInt* version = IntEntry(*encrypt, "V")) {
    settings.SetVersion(static_cast<std::int32_t>(static_cast<std::uint32_t>(version->GetValue())));
  }
  current_ = CreateCryptAlgorithm(settings, identifier_);
}

CryptSystem::~CryptSystem() = default;

CryptSystem::Settings CryptSystem::GetSettings() const {
  std::lock_guard lock(mutex_);
  if (pending_) return pending_->GetSettings();
  if (current_) return current_->GetSettings();
  return Settings();
}

void CryptSystem::SetSettings(const Settings& settings) {
  std::lock_guard lock(mutex_);
  auto algorithm = CreateCryptAlgorithm(settings, identifier_);
  algorithm->PrepareForSave();
  pending_ = std::move(algorithm);
}

bool CryptSystem::IsEncrypted() const {
  std::lock_guard lock(mutex_);
  return current_ != nullptr;
}

bool CryptSystem::AuthenticateUser(const std::wstring& password) {
  std::lock_guard lock(mutex_);
  if (!current_ || current_->IsUserAuthenticated()) return true;
  try {
    return current_->AuthenticateUser(L"") || current_->AuthenticateUser(password);
  } catch (const PasswordEncodingError&) {
    return false;  // a password the encoding cannot hold is no file's password
  }
}

bool CryptSystem::AuthenticateOwner(const std::wstring& password) {
  std::lock_guard lock(mutex_);
  if (!current_ || current_->IsOwnerAuthenticated()) return true;
  try {
    return current_->AuthenticateOwner(L"") || current_->AuthenticateOwner(password);
  } catch (const PasswordEncodingError&) {
    return false;
  }
}

void CryptSystem::Decrypt(PDFObject& object, std::int32_t number, std::uint16_t generation) {
  std::lock_guard lock(mutex_);
  const bool isStream = object.GetType() == EPOT_Stream;
  if (!current_) {
    if (isStream) static_cast<PDFObjectStream&>(object).SetState(StreamState::Decrypted);
    return;
  }
  if (!isStream && number == 0) return;
  if (IsString(object)) {
    auto& string = static_cast<PDFObjectString&>(object);
    if (string.GetBytes().empty()) return;
    string.SetBytes(current_->Decrypt(BytesOf(string.GetBytes()), number, generation));
    return;
  }
  if (!isStream) throw std::logic_error("CryptSystem::Decrypt wrong object type");
  auto& stream = static_cast<PDFObjectStream&>(object);
  if (stream.HasData() && !StaysInClear(stream, current_->GetSettings())) {
    try {
      stream.SetData(current_->Decrypt(stream.GetBuffer(), stream.GetObjectNumber(), stream.GetGeneration()));
    } catch (const std::runtime_error&) {
      // Damaged data: the stream reads as empty rather than failing the page.
      stream.SetData({});
    }
  }
  stream.SetState(StreamState::Decrypted);
}

CryptAlgorithm* CryptSystem::SaveAlgorithm() const {
  if (pending_) return pending_->GetSettings().HasPasswords() ? pending_.get() : nullptr;
  return current_.get();
}

void CryptSystem::Encrypt(PDFObject& object, std::int32_t number, std::uint16_t generation) {
  std::lock_guard lock(mutex_);
  // A signature's Contents and ByteRange hold what the signature covers and must stay readable.
  if (dynamic_cast<const PDFObjectHexSignature*>(&object) || dynamic_cast<const PDFObjectArraySignature*>(&object)) {
    return;
  }
  CryptAlgorithm* algorithm = SaveAlgorithm();
  if (!algorithm) return;
  if (IsString(object)) {
    auto& string = static_cast<PDFObjectString&>(object);
    if (string.GetBytes().empty()) return;
    string.SetBytes(algorithm->Encrypt(BytesOf(string.GetBytes()), number, generation));
    return;
  }
  if (object.GetType() != EPOT_Stream) throw std::runtime_error("Wrong object for encrypt");
  auto& stream = static_cast<PDFObjectStream&>(object);
  if (!StaysInClear(stream, algorithm->GetSettings()) && !stream.GetBuffer().empty()) {
    stream.SetData(algorithm->Encrypt(stream.GetBuffer(), stream.GetObjectNumber(), stream.GetGeneration()));
  }
  stream.SetState(StreamState::Raw);
}

std::unique_ptr<PDFObjectDictionary> CryptSystem::MakeEncryptDictionary() {
  std::lock_guard lock(mutex_);
  const CryptAlgorithm* algorithm = SaveAlgorithm();
  if (!algorithm) return nullptr;
  const Settings& settings = algorithm->GetSettings();
  const int kind = settings.GetAlgorithmKind();
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set("Filter", std::make_unique<PDFObjectName>("Standard"));
  dictionary->Set("U", std::make_unique<PDFObjectLiteral>(settings.GetU()));
  dictionary->Set("O", std::make_unique<PDFObjectLiteral>(settings.GetO()));
  dictionary->Set("P", std::make_unique<PDFObjectInt>(settings.GetPermissions()));
  dictionary->Set("Length", std::make_unique<PDFObjectInt>(std::int64_t{settings.GetKeyLength()} * 8));
  dictionary->Set("R", std::make_unique<PDFObjectInt>(settings.GetRevision()));
  dictionary->Set("EncryptMetadata", std::make_unique<PDFObjectBool>(settings.GetEncryptMetadata()));
  if (kind != CryptSettings::kRC4Bits40) {
    static constexpr const char* kMethods[] = {"", "V2", "AESV2", "AESV3"};
    auto filter = std::make_unique<PDFObjectDictionary>();
    filter->Set("Length", std::make_unique<PDFObjectInt>(settings.GetKeyLength()));
    filter->Set("AuthEvent", std::make_unique<PDFObjectName>("DocOpen"));
    filter->Set("CFM", std::make_unique<PDFObjectName>(kMethods[kind]));
    auto filters = std::make_unique<PDFObjectDictionary>();
    filters->Set("StdCF", std::move(filter));
    dictionary->Set("CF", std::move(filters));
    dictionary->Set("StmF", std::make_unique<PDFObjectName>("StdCF"));
    dictionary->Set("StrF", std::make_unique<PDFObjectName>("StdCF"));
  }
  if (kind == CryptSettings::kAes256) {
    dictionary->Set("UE", std::make_unique<PDFObjectLiteral>(settings.GetUE()));
    dictionary->Set("OE", std::make_unique<PDFObjectLiteral>(settings.GetOE()));
    dictionary->Set("Perms", std::make_unique<PDFObjectLiteral>(settings.GetPerms()));
  }
  int version = 1;
  switch (kind) {
    case CryptSettings::kRC4Bits128: version = settings.GetVersion() != 0 ? settings.GetVersion() : 2; break;
    case CryptSettings::kAes128: version = 4; break;
    case CryptSettings::kAes256: version = 5; break;
    default: break;
  }
  dictionary->Set("V", std::make_unique<PDFObjectInt>(version));
  return dictionary;
}

void CryptSystem::CommitSettings() {
  std::lock_guard lock(mutex_);
  if (!pending_) return;
  if (pending_->GetSettings().HasPasswords()) {
    pending_->ForgetPasswords();
    current_ = std::move(pending_);
  } else {
    current_.reset();
  }
  pending_.reset();
}

std::string CryptSystem::GetDocumentIdentifier() const {
  std::lock_guard lock(mutex_);
  return identifier_;
}

bool CryptSystem::EncryptsSave() {
  std::lock_guard lock(mutex_);
  return SaveAlgorithm() != nullptr;
}

bool CryptSystem::KeepsSourceEncryption() {
  std::lock_guard lock(mutex_);
  if (!pending_) return true;
  // A file read unencrypted and written unencrypted.
  return !current_ && !pending_->GetSettings().HasPasswords();
}

void CryptSystem::SetDocumentIdentifier(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  if (identifier == identifier_) return;
  // The algorithm that reads the file keeps the identifier it was made with.
  const CryptAlgorithm* save = pending_ ? pending_.get() : current_.get();
  if (save == current_.get() && current_ && !current_->HasFileKey()) {
    throw std::logic_error("The document has not been opened with its password");
  }
  std::shared_ptr<CryptAlgorithm> rebuilt;
  if (save) {
    rebuilt = CreateCryptAlgorithm(save->GetSettings(), identifier);
    rebuilt->PrepareForSave();
  }
  identifier_ = identifier;
  if (rebuilt) pending_ = std::move(rebuilt);
}

SecurityHandlerFactory CryptSystemFactory() {
  return [](const PDFObjectDictionary* encrypt, const PDFObjectArray* id, PDFFile&) {
    return std::make_shared<CryptSystem>(encrypt, id);
  };
}

}  // namespace Core
