#pragma once
#include <QAbstractSpinBox>
#include <QString>

namespace kalido {

// Numeric spin box for the real parameters of the curve pages. Its value is its text:
// Value() parses what the box shows, setValue() writes the standard form of a number.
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
  static QString FormatValue(long double v);
  // Reads a text of the form the box accepts; no digits at all (empty, "-", ".") is 0.
  static long double ParseValue(const QString& text);

  long double Value() const;
  // Replaces the text only when the new text differs from the shown one.
  void setValue(long double v);
  // Shows `text` as it is (a text the box showed before), under the same rule.
  void setShownText(const QString& text) { ShowText(text); }

  // The bounds are held as the box would show them (14 decimals), so a bound given
  // as a double, such as 6.28, matches the text "6.28" exactly.
  long double MinValue() const { return minValue_; }
  void setMinValue(long double v);
  long double MaxValue() const { return maxValue_; }
  void setMaxValue(long double v);
  long double Increment() const { return increment_; }
  void setIncrement(long double v) { increment_ = v; }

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
  bool InRange(long double v) const;
  // The nearest value within the range.
  long double Bounded(long double v) const;
  void ShowText(const QString& text);

  long double minValue_ = 0;
  long double maxValue_ = 100;
  long double increment_ = 0.1L;
  bool hasFocus_ = false;  // between a focus-in and the focus-out that ends it
};

}  // namespace kalido
