#include "platform/recent_documents.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace Platform {
namespace {

using Node = rapidxml::xml_node<>;
using Document = rapidxml::xml_document<>;

constexpr const char* kBookmarkNs = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr const char* kMimeNs = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr const char* kMetadataOwner = "http://freedesktop.org";
// Far above what desktops keep (they trim the list to a few hundred entries).
constexpr std::uintmax_t kLargestList = 64u << 20;

std::string IsoTime(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string_view AttributeValue(const Node* node, const char* name) {
  const auto* attribute = node ? node->first_attribute(name) : nullptr;
  return attribute ? std::string_view(attribute->value(), attribute->value_size()) : std::string_view();
}

// Sets or adds an attribute; the strings live in the document's pool.
void SetAttribute(Document& doc, Node* node, const char* name, const std::string& value) {
  const char* pooled = doc.allocate_string(value.c_str(), value.size() + 1);
  if (auto* attribute = node->first_attribute(name)) {
    attribute->value(pooled, value.size());
    return;
  }
  node->append_attribute(doc.allocate_attribute(doc.allocate_string(name), pooled, 0, value.size()));
}

Node* Child(Document& doc, Node* parent, const char* name, bool create) {
  if (auto* found = parent->first_node(name)) return found;
  if (!create) return nullptr;
  auto* node = doc.allocate_node(rapidxml::node_element, doc.allocate_string(name));
  parent->append_node(node);
  return node;
}

// The freedesktop metadata block of a bookmark, made when missing.
Node* Metadata(Document& doc, Node* bookmark) {
  Node* info = Child(doc, bookmark, "info", true);
  for (Node* metadata = info->first_node("metadata"); metadata; metadata = metadata->next_sibling("metadata")) {
    if (AttributeValue(metadata, "owner") == kMetadataOwner) return metadata;
  }
  auto* metadata = doc.allocate_node(rapidxml::node_element, "metadata");
  metadata->append_attribute(doc.allocate_attribute("owner", kMetadataOwner));
  info->append_node(metadata);
  return metadata;
}

void Update(Document& doc, Node* xbel, const RecentDocument& document, const std::string& uri) {
  const std::string now = IsoTime(document.when);
  Node* bookmark = nullptr;
  for (Node* node = xbel->first_node("bookmark"); node; node = node->next_sibling("bookmark")) {
    if (AttributeValue(node, "href") == uri) {
      bookmark = node;
      break;
    }
  }
  if (!bookmark) {
    bookmark = doc.allocate_node(rapidxml::node_element, "bookmark");
    xbel->append_node(bookmark);
    SetAttribute(doc, bookmark, "href", uri);
    SetAttribute(doc, bookmark, "added", now);
  }
  SetAttribute(doc, bookmark, "modified", now);
  SetAttribute(doc, bookmark, "visited", now);

  Node* metadata = Metadata(doc, bookmark);
  if (!document.mimeType.empty())
    SetAttribute(doc, Child(doc, metadata, "mime:mime-type", true), "type", document.mimeType);
  Node* applications = Child(doc, metadata, "bookmark:applications", true);
  Node* application = nullptr;
  for (Node* node = applications->first_node("bookmark:application"); node;
       node = node->next_sibling("bookmark:application")) {
    if (AttributeValue(node, "name") == document.application) {
      application = node;
      break;
    }
  }
  long count = 0;
  if (!application) {
    application = doc.allocate_node(rapidxml::node_element, "bookmark:application");
    applications->append_node(application);
    SetAttribute(doc, application, "name", document.application);
    SetAttribute(doc, application, "exec", document.exec);
  } else {
    count = std::strtol(std::string(AttributeValue(application, "count")).c_str(), nullptr, 10);
  }
  SetAttribute(doc, application, "modified", now);
  SetAttribute(doc, application, "count", std::to_string(count > 0 ? count + 1 : 1));
}

constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";
constexpr int kParseFlags = rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes;

// XML 1.0 carries no C0 control but tab, line feed and return, not even as a reference; a
// reference such as "&#0;" is unpacked into the very byte.
bool IsUnwritable(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 && code != '\t' && code != '\n' && code != '\r';
}

// `text` with every unwritable character replaced, in the document's pool; `text` itself when clean.
std::string_view Writable(Document& doc, const char* text, std::size_t size) {
  if (std::none_of(text, text + size, IsUnwritable)) return {text, size};
  std::string clean;
  for (std::size_t i = 0; i < size; ++i) {
    if (IsUnwritable(text[i]))
      clean += kReplacementCharacter;
    else
      clean += text[i];
  }
  return {doc.allocate_string(clean.data(), clean.size()), clean.size()};
}

void MakeWritable(Document& doc, Node* node) {
  if (node->name_size() > 0) {
    const std::string_view name = Writable(doc, node->name(), node->name_size());
    node->name(name.data(), name.size());
  }
  if (node->value_size() > 0) {
    const std::string_view value = Writable(doc, node->value(), node->value_size());
    node->value(value.data(), value.size());
  }
  for (auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    const std::string_view name = Writable(doc, attribute->name(), attribute->name_size());
    const std::string_view value = Writable(doc, attribute->value(), attribute->value_size());
    attribute->name(name.data(), name.size());
    attribute->value(value.data(), value.size());
  }
  for (Node* child = node->first_node(); child; child = child->next_sibling()) MakeWritable(doc, child);
}

// The list's bytes with a terminating zero (rapidxml parses in place: the text must outlive the
// document); a missing list reads as empty.
ErrorCode LoadList(const std::filesystem::path& target, std::vector<char>& text) {
  text.clear();
  std::error_code why;
  if (std::filesystem::exists(target, why)) {
    const auto size = std::filesystem::file_size(target, why);
    if (why) return FromErrno(why.value());
    if (size > kLargestList) return Error::InvalidData;
    std::ifstream in(target, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Error::ReadFault;
  }
  text.push_back('\0');
  return Error::Success;
}

std::filesystem::path DefaultList() {
  const std::filesystem::path folder = GetUserDataFolder();
  return folder.empty() ? folder : folder / "recently-used.xbel";
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file: URI (no host, or "localhost"); nothing for any other URI.
std::optional<std::filesystem::path> UriPath(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  uri.remove_prefix(slash);
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    const int high = uri[i] == '%' && i + 2 < uri.size() ? HexValue(uri[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(uri[i + 2]) : -1;
    if (low < 0) {
      path += uri[i];
      continue;
    }
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::filesystem::path(path);
}

std::chrono::system_clock::time_point ParseTime(std::string_view text) {
  std::tm utc{};
  const std::string copy(text);
  const char* end = ::strptime(copy.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
  if (!end) return {};
  return std::chrono::system_clock::from_time_t(::timegm(&utc));
}

std::optional<RecentDocument> ReadBookmark(Node* bookmark) {
  const std::optional<std::filesystem::path> file = UriPath(AttributeValue(bookmark, "href"));
  if (!file) return std::nullopt;
  RecentDocument document;
  document.file = *file;
  document.when = {};
  for (const char* stamp : {"modified", "visited", "added"}) {
    const std::string_view text = AttributeValue(bookmark, stamp);
    if (text.empty()) continue;
    document.when = ParseTime(text);
    break;
  }
  Node* info = bookmark->first_node("info");
  for (Node* metadata = info ? info->first_node("metadata") : nullptr; metadata;
       metadata = metadata->next_sibling("metadata")) {
    if (AttributeValue(metadata, "owner") != kMetadataOwner) continue;
    document.mimeType = AttributeValue(metadata->first_node("mime:mime-type"), "type");
    Node* applications = metadata->first_node("bookmark:applications");
    Node* application = applications ? applications->first_node("bookmark:application") : nullptr;
    document.application = AttributeValue(application, "name");
    document.exec = AttributeValue(application, "exec");
    break;
  }
  return document;
}

// Each "<bookmark" element of a damaged list that parses on its own.
void SalvageBookmarks(const std::string& text, std::vector<RecentDocument>& documents) {
  constexpr std::string_view kStart = "<bookmark";
  constexpr std::string_view kEnd = "</bookmark>";
  for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1)) {
    const std::size_t after = at + kStart.size();
    if (after >= text.size() || (text[after] != ' ' && text[after] != '\t' && text[after] != '\n' &&
                                 text[after] != '\r' && text[after] != '>' && text[after] != '/'))
      continue;
    const std::size_t close = text.find('>', after);
    if (close == std::string::npos) return;
    std::size_t end = close + 1;
    if (text[close - 1] != '/') {
      const std::size_t closing = text.find(kEnd, close);
      if (closing == std::string::npos) return;
      end = closing + kEnd.size();
    }
    std::vector<char> fragment(text.begin() + static_cast<std::ptrdiff_t>(at),
                               text.begin() + static_cast<std::ptrdiff_t>(end));
    fragment.push_back('\0');
    Document doc;
    try {
      doc.parse<kParseFlags>(fragment.data());
    } catch (const rapidxml::parse_error&) {
      continue;
    }
    MakeWritable(doc, &doc);
    if (Node* bookmark = doc.first_node("bookmark"))
      if (auto document = ReadBookmark(bookmark)) documents.push_back(std::move(*document));
  }
}

}  // namespace

std::vector<RecentDocument> ReadRecentDocuments(const std::filesystem::path& list) {
  std::vector<RecentDocument> documents;
  try {
    const std::filesystem::path target = list.empty() ? DefaultList() : list;
    std::vector<char> text;
    if (target.empty() || LoadList(target, text) != Error::Success) return documents;
    const std::string original(text.data(), text.size() - 1);
    Document doc;
    try {
      doc.parse<kParseFlags>(text.data());
    } catch (const rapidxml::parse_error&) {
      SalvageBookmarks(original, documents);
      return documents;
    }
    MakeWritable(doc, &doc);
    Node* xbel = doc.first_node("xbel");
    for (Node* node = xbel ? xbel->first_node("bookmark") : nullptr; node; node = node->next_sibling("bookmark"))
      if (auto document = ReadBookmark(node)) documents.push_back(std::move(*document));
  } catch (const std::exception&) {
    // Out of memory halfway: what was read so far.
  }
  return documents;
}

std::string FileUri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

ErrorCode AddRecentDocument(const RecentDocument& document, const std::filesystem::path& list) {
  if (!document.file.is_absolute() || document.application.empty()) return Error::InvalidParameter;
  const std::filesystem::path target = list.empty() ? DefaultList() : list;
  if (target.empty()) return Error::PathNotFound;
  std::vector<char> text;
  if (ErrorCode code = LoadList(target, text); code != Error::Success) return code;

  Document doc;
  try {
    doc.parse<kParseFlags>(text.data());
  } catch (const rapidxml::parse_error&) {
    return Error::InvalidData;
  }
  Node* xbel = doc.first_node("xbel");
  if (!xbel) {
    if (doc.first_node()) {
      // Something else than an empty file or a bare declaration: not ours to replace.
      if (doc.first_node()->type() != rapidxml::node_declaration || doc.first_node()->next_sibling())
        return Error::InvalidData;
    } else {
      auto* declaration = doc.allocate_node(rapidxml::node_declaration);
      declaration->append_attribute(doc.allocate_attribute("version", "1.0"));
      declaration->append_attribute(doc.allocate_attribute("encoding", "UTF-8"));
      doc.append_node(declaration);
    }
    xbel = doc.allocate_node(rapidxml::node_element, "xbel");
    xbel->append_attribute(doc.allocate_attribute("version", "1.0"));
    xbel->append_attribute(doc.allocate_attribute("xmlns:bookmark", kBookmarkNs));
    xbel->append_attribute(doc.allocate_attribute("xmlns:mime", kMimeNs));
    doc.append_node(xbel);
  }
  Update(doc, xbel, document, FileUri(document.file));
  MakeWritable(doc, &doc);

  std::string out;
  rapidxml::print(std::back_inserter(out), doc, 0);
  // Never a list that would not read again.
  std::vector<char> check(out.begin(), out.end());
  check.push_back('\0');
  try {
    Document again;
    again.parse<kParseFlags>(check.data());
  } catch (const rapidxml::parse_error&) {
    return Error::InvalidData;
  }
  AtomicFile file;
  if (ErrorCode code = file.Create(target, 0600); code != Error::Success) return code;
  if (ErrorCode code = file.Write(out.data(), out.size()); code != Error::Success) return code;
  return file.Commit();
}

}  // namespace Platform
