// Pictures of windows as the user sees them, for screenshots: the window's
// contents under a title bar with its icon, title and close box (the
// offscreen platform draws no frames of its own).
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

namespace kv::desktop {

QImage withTitleBar(const QPixmap& body, const QString& title, const QIcon& icon);
// The widget as drawn now, framed.
QImage windowPicture(QWidget* window);

}  // namespace kv::desktop
