#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

#include "text.h"

namespace Platform::Ui {

namespace {

const char* const RtfTypes[] = {"text/rtf", "application/rtf"};

QClipboard* Board() { return QGuiApplication::clipboard(); }

struct Listeners {
  std::map<int, std::function<void()>> handlers;
  int next = 1;
  bool connected = false;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

}  // namespace

void Clipboard::Set(const ClipboardContent& content) {
  auto data = std::make_unique<QMimeData>();
  if (content.text) data->setText(ToQString(*content.text));
  if (content.rtf) {
    const QByteArray bytes(content.rtf->data(), static_cast<qsizetype>(content.rtf->size()));
    for (const char* type : RtfTypes) data->setData(type, bytes);
  }
  if (content.image && content.image->width > 0 && content.image->height > 0 &&
      content.image->pixels.size() == static_cast<std::size_t>(content.image->width) * content.image->height) {
    QImage image(content.image->width, content.image->height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      std::copy_n(content.image->pixels.data() + static_cast<std::size_t>(y) * image.width(), image.width(),
                  reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    data->setImageData(image);
  }
  for (const auto& [type, bytes] : content.privateData) {
    data->setData(QString::fromStdString(type), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  Board()->setMimeData(data.release());
}

void Clipboard::Clear() { Board()->clear(); }

void Clipboard::SetSelectionText(const std::wstring& text) {
  if (Board()->supportsSelection()) Board()->setText(ToQString(text), QClipboard::Selection);
}

std::optional<std::wstring> Clipboard::SelectionText() {
  if (!Board()->supportsSelection()) return std::nullopt;
  const QMimeData* data = Board()->mimeData(QClipboard::Selection);
  if (!data || !data->hasText()) return std::nullopt;
  return ToWide(data->text());
}

std::optional<std::wstring> Clipboard::Text() {
  const QMimeData* data = Board()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return ToWide(data->text());
}

std::optional<std::string> Clipboard::Rtf() {
  const QMimeData* data = Board()->mimeData();
  if (!data) return std::nullopt;
  for (const char* type : RtfTypes) {
    if (data->hasFormat(type)) {
      const QByteArray bytes = data->data(type);
      return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
  }
  return std::nullopt;
}

std::optional<ClipboardImage> Clipboard::Image() {
  const QMimeData* data = Board()->mimeData();
  if (!data || !data->hasImage()) return std::nullopt;
  const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return std::nullopt;
  ClipboardImage out;
  out.width = image.width();
  out.height = image.height();
  out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    out.pixels.insert(out.pixels.end(), row, row + image.width());
  }
  return out;
}

std::optional<std::string> Clipboard::Private(const std::string& mimeType) {
  const QMimeData* data = Board()->mimeData();
  const QString type = QString::fromStdString(mimeType);
  if (!data || !data->hasFormat(type)) return std::nullopt;
  const QByteArray bytes = data->data(type);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool Clipboard::Has(const std::string& mimeType) {
  const QMimeData* data = Board()->mimeData();
  return data && data->hasFormat(QString::fromStdString(mimeType));
}

int Clipboard::OnChange(std::function<void()> handler) {
  Listeners& listeners = TheListeners();
  if (!listeners.connected) {
    listeners.connected = true;
    QObject::connect(Board(), &QClipboard::dataChanged, Board(), [] {
      // A copy: a handler may add or remove handlers.
      const auto handlers = TheListeners().handlers;
      for (const auto& [cookie, h] : handlers) h();
    });
  }
  const int cookie = listeners.next++;
  listeners.handlers.emplace(cookie, std::move(handler));
  return cookie;
}

void Clipboard::RemoveOnChange(int cookie) { TheListeners().handlers.erase(cookie); }

}  // namespace Platform::Ui
