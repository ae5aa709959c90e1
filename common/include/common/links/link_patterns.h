#pragma once
// Web and e-mail addresses in text. Web addresses follow the URL grammar of RFC 1738 for http
// (also https and a bare "www." prefix), ftp, file and telnet, with a backslash allowed for every
// slash, "#" and "~" in paths, a query straight after the host, and a last character that is a
// letter, a digit or a slash (so trailing punctuation stays outside). Letters and digits of all
// scripts count; literals match case-sensitively. Each pattern is compiled once per process.

#include <string>

#include "common/links/link_pattern.h"

namespace Common {

// An e-mail address, optionally with "mailto:" in front.
LinkPattern GetEmailRegex();
// A web address.
LinkPattern GetUrlRegex();
// A web address or, failing that, an e-mail address.
LinkPattern GetLinkRegex();

// The longest run of characters other than \ / : ? " < > | = after the last slash or backslash
// that is followed by at least one of them; empty when there is none.
std::wstring GetFileNameFromUrl(const std::wstring& address);

}  // namespace Common
