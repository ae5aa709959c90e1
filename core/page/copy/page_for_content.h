#pragma once
// A page loaded so that content placed on it is written with it; one without a Contents entry
// gets an empty stream of its own first.

namespace Core {

class Document;
class Page;

// `page` is a page of `document`.
Page& LoadPageForContent(Document& document, Page& page);

}  // namespace Core
