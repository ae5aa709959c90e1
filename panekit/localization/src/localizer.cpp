#include "panekit/localization/localizer.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <optional>

#include "common/text_conversion.h"
#include "common/xml_nesting.h"
#include "panekit/localization/locale.h"

namespace Panekit {
namespace {

constexpr std::size_t MaxXmlSize = 16u << 20;
constexpr int MaxXmlDepth = 64;
const std::wstring NotAvailable = L"[N/A]";

// The parsed text of a UTF-16 file (either byte order with its mark, little-endian without).
class XmlFile {
 public:
  // False for a missing, oversized or malformed file.
  bool Parse(const boost::shared_ptr<IStorageItem>& item) {
    if (!item || !item->Pointer() || item->Size() > MaxXmlSize) return false;
    std::string bytes(reinterpret_cast<const char*>(item->Pointer()), item->Size());
    const bool bigEndian = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
    if (!bigEndian)
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    std::wstring text = Common::FromUtf16BE(bytes);
    if (!text.empty() && text.front() == L'\uFEFF') text.erase(0, 1);
    // Line ends as XML normalises them.
    std::wstring normalised;
    normalised.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != L'\r') {
        normalised += text[i];
      } else {
        normalised += L'\n';
        if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      }
    }
    utf8_ = Common::WideToUtf8(normalised);
    // rapidxml recurses once per level: refused here, markup deeper than any page's text never
    // reaches it.
    if (!Common::XmlNestsWithin(utf8_, MaxXmlDepth)) return false;
    utf8_.push_back('\0');
    try {
      document_.parse<rapidxml::parse_default>(utf8_.data());
    } catch (const rapidxml::parse_error&) {
      return false;
    }
    return document_.first_node() != nullptr;
  }
  rapidxml::xml_node<>* Root() const { return document_.first_node(); }

 private:
  std::string utf8_;
  rapidxml::xml_document<> document_;
};

std::wstring Wide(const char* text, std::size_t size) { return Common::Utf8ToWide(std::string_view(text, size)); }

std::optional<std::wstring> Attribute(rapidxml::xml_node<>* node, const char* name) {
  rapidxml::xml_attribute<>* attribute = node->first_attribute(name);
  if (!attribute) return std::nullopt;
  return Wide(attribute->value(), attribute->value_size());
}

// The first text or CDATA child.
std::wstring Text(rapidxml::xml_node<>* node) {
  for (rapidxml::xml_node<>* child = node->first_node(); child; child = child->next_sibling())
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
      return Wide(child->value(), child->value_size());
  return {};
}

std::uint32_t Number(const std::optional<std::wstring>& text) {
  if (!text) return 0;
  try {
    return static_cast<std::uint32_t>(std::stoul(*text, nullptr, 10));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

Localizer::Localizer() = default;
Localizer::~Localizer() = default;

std::uint32_t Localizer::KeyHash(const std::wstring& token) {
  std::uint32_t h = 0;
  const auto mix = [&h](std::uint32_t unit) { h ^= unit + 0x9E3779B9u + (h << 6) + (h >> 2); };
  // Over the UTF-16 units: a character beyond the first plane counts as its surrogate pair.
  for (const wchar_t c : token) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000 && code <= 0x10FFFF) {
      mix(0xD800 + ((code - 0x10000) >> 10));
      mix(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      mix(code);
    }
  }
  return h;
}

void Localizer::LocalizationDefinitionsPath(const wchar_t* path) { localizationDefinitionsPath_ = path ? path : L""; }
const wchar_t* Localizer::LocalizationDefinitionsPath() const { return localizationDefinitionsPath_.c_str(); }
void Localizer::LocalizationLinesPath(const wchar_t* path) { localizationLinesPath_ = path ? path : L""; }
const wchar_t* Localizer::LocalizationLinesPath() const { return localizationLinesPath_.c_str(); }

boost::shared_ptr<IStorageItem> Localizer::LoadLocalizationDefinitions() {
  return storage_ ? storage_->Load(localizationDefinitionsPath_) : nullptr;
}

boost::shared_ptr<IStorageItem> Localizer::LoadLocalizationLines() {
  return storage_ ? storage_->Load(localizationLinesPath_) : nullptr;
}

void Localizer::Load(boost::shared_ptr<IStorage> storage) {
  storage_ = std::move(storage);
  if (LoadLocales()) LoadStringW();
}

bool Localizer::IsLoaded() { return storage_ != nullptr; }

boost::shared_ptr<ILocale> Localizer::GetLocale() { return currentLocale_; }

unsigned int Localizer::GetLocaleId() { return currentLocale_ ? currentLocale_->Id() : 0; }

bool Localizer::LoadLocales() {
  XmlFile file;
  if (!file.Parse(LoadLocalizationDefinitions())) return false;
  std::vector<boost::shared_ptr<ILocale>> locales;
  boost::shared_ptr<ILocale> current;
  for (rapidxml::xml_node<>* node = file.Root()->first_node(); node; node = node->next_sibling()) {
    if (node->type() != rapidxml::node_element) continue;
    Locale::Parameters parameters;
    parameters.id = Number(Attribute(node, "id"));
    parameters.stringId = Attribute(node, "string-id").value_or(L"");
    parameters.name = Attribute(node, "name").value_or(L"");
    parameters.localeName = Attribute(node, "locale-name").value_or(L"");
    parameters.plurals = Number(Attribute(node, "nplurals"));
    parameters.disabled = node->first_node("disabled") != nullptr;
    const bool french = parameters.stringId == L"fr";
    boost::shared_ptr<ILocale> locale = french ? boost::make_shared<Locale_fr>(std::move(parameters))
                                               : boost::make_shared<Locale>(std::move(parameters));
    locales.push_back(locale);
    if (node->first_node("default")) current = locale;
  }
  locales_ = std::move(locales);
  currentLocale_ = current;
  stringTables_.clear();
  return true;
}

bool Localizer::LoadStringW() {
  if (!currentLocale_) return false;
  XmlFile file;
  if (!file.Parse(LoadLocalizationLines())) return false;
  // At least the form of texts without a count.
  std::vector<std::map<std::uint32_t, std::wstring>> tables(std::max(1u, currentLocale_->Plurals()));
  const std::string language = Common::WideToUtf8(currentLocale_->StringId());
  for (rapidxml::xml_node<>* entry = file.Root()->first_node(); entry; entry = entry->next_sibling()) {
    if (entry->type() != rapidxml::node_element) continue;
    rapidxml::xml_node<>* token = entry->first_node("token");
    if (!token) continue;
    const std::uint32_t key = KeyHash(Text(token));
    if (rapidxml::xml_node<>* text = entry->first_node(language.c_str(), language.size())) tables[0][key] = Text(text);
    for (unsigned k = 2; k <= currentLocale_->Plurals(); ++k) {
      const std::string name = (boost::format("%1%_%2%") % language % k).str();
      if (rapidxml::xml_node<>* text = entry->first_node(name.c_str(), name.size())) tables[k - 1][key] = Text(text);
    }
  }
  stringTables_ = std::move(tables);
  return true;
}

const std::wstring& Localizer::GetStringFromMap(unsigned int form, const std::wstring& token) {
  if (form < stringTables_.size()) {
    const auto& table = stringTables_[form];
    const auto found = table.find(KeyHash(token));
    if (found != table.end()) return found->second.empty() ? NotAvailable : found->second;
  }
  return *missingKeys_.insert(token).first;
}

const std::wstring& Localizer::GetString(const std::wstring& token) { return GetStringFromMap(0, token); }

const std::wstring& Localizer::GetString(const std::wstring& token, std::int64_t n) {
  return GetStringFromMap(currentLocale_ ? currentLocale_->CalcPluralForm(n) : 0, token);
}

bool Localizer::Choose(const boost::shared_ptr<ILocale>& locale) {
  const boost::shared_ptr<ILocale> previous = currentLocale_;
  currentLocale_ = locale;
  // A text table that cannot be read keeps the language that was current.
  if (!LoadStringW()) {
    currentLocale_ = previous;
    return false;
  }
  localeChanged_(currentLocale_);
  return true;
}

bool Localizer::SetLocaleId(const std::wstring& stringId) {
  if (locales_.empty()) LoadLocales();
  if (currentLocale_ && currentLocale_->StringId() == stringId) return true;
  const auto found = std::find_if(locales_.begin(), locales_.end(), [&stringId](const boost::shared_ptr<ILocale>& l) {
    return l->StringId() == stringId;
  });
  return found != locales_.end() && Choose(*found);
}

bool Localizer::SetLocaleId(unsigned int id) {
  if (currentLocale_ && currentLocale_->Id() == id) return true;
  const auto found = std::find_if(locales_.begin(), locales_.end(),
                                  [id](const boost::shared_ptr<ILocale>& l) { return l->Id() == id; });
  return found != locales_.end() && Choose(*found);
}

std::vector<boost::shared_ptr<ILocale>>& Localizer::GetLocaleList() {
  enabledLocales_.clear();
  std::copy_if(locales_.begin(), locales_.end(), std::back_inserter(enabledLocales_),
               [](const boost::shared_ptr<ILocale>& l) { return !l->Disabled(); });
  return enabledLocales_;
}

boost::signals2::connection Localizer::AttachOnLocaleChanged(const LocaleChanged& slot) {
  return localeChanged_.connect(slot);
}

}  // namespace Panekit
