/*
 * Paints a window frame by hand around a picture of the window's contents: title bar, icon, title
 * and close box, with the body drawn last below the bar.
 */
#include "platform/qt/WindowPicture.h"

#include <QPainter>
#include <QWidget>

namespace kv::desktop {

namespace {

constexpr int titleBarHeight = 26;
constexpr int border = 1;

}  // namespace

QImage withTitleBar(const QPixmap& body, const QString& title, const QIcon& icon) {
  // The bar takes the place of a top border, so a body of 200 by 100 gives 202 by 127.
  QImage image(body.width() + 2 * border, body.height() + titleBarHeight + border, QImage::Format_ARGB32);
  // This is also the colour the bar's gradient ends in, so the border runs on from the bar.
  image.fill(QColor(55, 85, 135));
  QPainter painter(&image);
  QLinearGradient bar(0, 0, 0, titleBarHeight);
  bar.setColorAt(0, QColor(90, 125, 175));
  bar.setColorAt(1, QColor(55, 85, 135));
  painter.fillRect(QRect(0, 0, image.width(), titleBarHeight), bar);
  int left = 6;
  if (!icon.isNull()) {
    painter.drawPixmap(left, 5, icon.pixmap(16, 16));
    left += 22;
  }
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // Ending 30 pixels before the right edge keeps a long title off the close box, which starts 24
  // pixels from it.
  painter.drawText(QRect(left, 0, image.width() - left - 30, titleBarHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
  QRect box(image.width() - 24, 5, 16, 16);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawLine(box.topLeft() + QPoint(4, 4), box.bottomRight() - QPoint(4, 4));
  painter.drawLine(box.topRight() + QPoint(-4, 4), box.bottomLeft() + QPoint(4, -4));
  painter.drawPixmap(border, titleBarHeight, body);
  return image;
}

QImage windowPicture(QWidget* window) {
  return withTitleBar(window->grab(), window->windowTitle(), window->windowIcon());
}

}  // namespace kv::desktop
