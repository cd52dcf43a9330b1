#pragma once
#include <QAbstractSpinBox>
#include <QString>

#include "engine/base/real.h"

namespace kalido {

// Numeric spin box for the real parameters of the curve pages. Its value is its text:
// value() parses what the box shows, setValue() writes the standard form of a number.
// The range binds the arrows, the Up/Down keys and the moment the focus leaves the
// box, but not setValue(), so the "+.01" and "-.01" buttons may push a value past it.
// Every change of the text emits changed(), however it came about.
class SuperSpin : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit SuperSpin(QWidget* parent = nullptr);

  // Plain decimal text: rounded to 14 decimals, trailing zeros and a bare point
  // dropped, C locale, no separators. NaN shows as 0, infinities as the largest
  // finite value of their sign, so the text always reads back as a number.
  static QString FormatValue(Real v);
  // Reads a text of the form the box accepts; no digits at all (empty, "-", ".") is 0.
  static Real ParseValue(const QString& text);

  Real value() const;
  // Replaces the text only when the new text differs from the shown one.
  void setValue(Real v);
  // Shows `text` as it is (a text the box showed before), under the same rule.
  void setShownText(const QString& text) { ShowText(text); }

  // The bounds are held as the box would show them (14 decimals), so a bound given
  // as a double, such as 6.28, matches the text "6.28" exactly.
  Real minValue() const { return minValue_; }
  void setMinValue(Real v);
  Real maxValue() const { return maxValue_; }
  void setMaxValue(Real v);
  Real increment() const { return increment_; }
  void setIncrement(Real v) { increment_ = v; }

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void changed();
  // Emitted with every refused step and every pull-back into the range.
  void beeped();

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The audible signal; overridable, e.g. to silence the box.
  virtual void Beep();

 private:
  bool InRange(Real v) const;
  // The nearest value within the range.
  Real Bounded(Real v) const;
  void ShowText(const QString& text);

  Real minValue_ = 0;
  Real maxValue_ = 100;
  Real increment_ = Ratio(1, 10);
  bool hasFocus_ = false;  // between a focus-in and the focus-out that ends it
};

}  // namespace kalido
