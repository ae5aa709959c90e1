#include "platform/ui/file_icon.h"

#include <QBuffer>
#include <QFileIconProvider>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

namespace Platform::Ui {

FileIcon SmallFileIcon(const std::filesystem::path& path, bool folder, int size) {
  const QMimeDatabase types;
  const QMimeType type =
      folder ? types.mimeTypeForName(QStringLiteral("inode/directory"))
             : types.mimeTypeForFile(QString::fromStdString(path.filename().string()), QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  FileIcon answer;
  answer.name = type.name().toStdString();
  if (icon.isNull()) {
    // The toolkit's own pictures stand in for a theme that has none.
    icon = QFileIconProvider().icon(folder ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    answer.name = folder ? "folder" : "file";
  }
  const QPixmap pixmap = icon.pixmap(size, size);
  if (pixmap.isNull()) return answer;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Square whatever the theme drew: the picture centred on a transparent ground.
  const QImage picture = pixmap.toImage().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  {
    QPainter painter(&square);
    painter.drawImage((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
  }
  if (square.save(&buffer, "PNG")) {
    answer.png.assign(bytes.begin(), bytes.end());
  }
  return answer;
}

}  // namespace Platform::Ui
