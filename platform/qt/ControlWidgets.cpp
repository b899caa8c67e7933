/*
 * Implements a spin box that steps a number shown through a picture, and a widget that paints
 * plain shapes. The spin box keeps no separate value: each step reads the text, computes, and
 * writes the text back.
 */
#include "platform/qt/ControlWidgets.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/qt/SystemText.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv::desktop {

namespace {

Decimal parseOr(std::string_view text, Decimal fallback) {
  auto value = Decimal::parse(TRIM(text));
  return value ? *value : fallback;
}

}  // namespace

SpinEdit::SpinEdit(std::string picture, const std::string& range, QWidget* parent)
    : QAbstractSpinBox(parent), picture_(std::move(picture)) {
  std::size_t comma = range.find(',');
  if (comma != std::string::npos) {
    low_ = parseOr(std::string_view(range).substr(0, comma), Decimal());
    high_ = parseOr(std::string_view(range).substr(comma + 1), low_);
    // "1,12" sets limits 1 and 12. Without a comma, or with high below low, steps are not limited.
    ranged_ = high_ >= low_;
  }
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void SpinEdit::stepBy(int steps) {
  std::string plain = DEFORMAT(toSystemText(text()), picture_);
  // Text that is no number counts as the low limit, or 0 without a range. With 1 to 12, three
  // steps from 11 reach 14 and are cut to 12.
  Decimal value = parseOr(plain, ranged_ ? low_ : Decimal()) + Decimal(steps);
  if (ranged_) value = value < low_ ? low_ : (value > high_ ? high_ : value);
  // setText clears the modified flag, so the flag must be set after it.
  lineEdit()->setText(fromSystemText(TRIM(FORMAT(Value(value), picture_))));
  // A step is the user's change, taken with the rest of what he typed.
  lineEdit()->setModified(true);
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  // Both arrows stay active at the limits, where stepBy holds the value.
  return StepUpEnabled | StepDownEnabled;
}

ShapeWidget::ShapeWidget(Shape shape, QColor pen, QColor fill, QWidget* parent)
    : QWidget(parent), shape_(shape), pen_(pen.isValid() ? pen : QColor(Qt::black)), fill_(fill) {
  // Clicks pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, shape_ == Shape::Ellipse);
  painter.setPen(pen_);
  painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
  // A one-pixel outline is drawn one pixel beyond the rectangle's size, so without this the right
  // and bottom edges would fall outside the widget.
  QRect area = rect().adjusted(0, 0, -1, -1);
  switch (shape_) {
    case Shape::Box: painter.drawRect(area); break;
    case Shape::Ellipse: painter.drawEllipse(area); break;
    case Shape::Line: painter.drawLine(area.topLeft(), area.bottomRight()); break;
  }
}

}  // namespace kv::desktop
