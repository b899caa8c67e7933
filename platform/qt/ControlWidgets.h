// Widgets for the control kinds Qt has no widget of its own for.
#pragma once

#include <QAbstractSpinBox>
#include <QColor>
#include <QWidget>

#include <string>

#include "platform/runtime/Decimal.h"

namespace kv::desktop {

// A spin box that holds its value as text through the control's picture
// and steps it within the layout's range ("low,high"). What is typed is not
// taken until the runtime accepts it.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT
public:
  SpinEdit(std::string picture, const std::string& range, QWidget* parent = nullptr);
  QLineEdit* editor() const { return lineEdit(); }
  void stepBy(int steps) override;

protected:
  StepEnabled stepEnabled() const override;

private:
  std::string picture_;
  Decimal low_;
  Decimal high_;
  bool ranged_ = false;
};

// Boxes, ellipses and lines: drawn shapes with the layout's colours.
class ShapeWidget : public QWidget {
  Q_OBJECT
public:
  enum class Shape { Box, Ellipse, Line };
  ShapeWidget(Shape shape, QColor pen, QColor fill, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Shape shape_;
  QColor pen_;
  QColor fill_;
};

}  // namespace kv::desktop
