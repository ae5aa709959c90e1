#include "platform/recent_documents.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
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

}  // namespace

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
  std::filesystem::path target = list;
  if (target.empty()) {
    const std::filesystem::path folder = GetUserDataFolder();
    if (folder.empty()) return Error::PathNotFound;
    target = folder / "recently-used.xbel";
  }

  // rapidxml parses in place: the text must outlive the document and end with a zero.
  std::vector<char> text;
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

  Document doc;
  try {
    doc.parse<rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes>(text.data());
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

  std::string out;
  rapidxml::print(std::back_inserter(out), doc, 0);
  AtomicFile file;
  if (ErrorCode code = file.Create(target, 0600); code != Error::Success) return code;
  if (ErrorCode code = file.Write(out.data(), out.size()); code != Error::Success) return code;
  return file.Commit();
}

}  // namespace Platform
