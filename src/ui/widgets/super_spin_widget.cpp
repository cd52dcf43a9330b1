#include "ui/widgets/super_spin_widget.h"

#include "engine/base/decimal.h"

#include <QApplication>
#include <QByteArray>
#include <QFocusEvent>
#include <QLineEdit>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace kalido {

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

SuperSpin::SuperSpin(QWidget* parent) : QAbstractSpinBox(parent) {
  lineEdit()->setText(QStringLiteral("0"));
  connect(lineEdit(), &QLineEdit::textChanged, this, &SuperSpin::changed);
}

QString SuperSpin::FormatValue(Real v) { return QString::fromStdString(FormatDecimal(v)); }

Real SuperSpin::ParseValue(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  std::string_view digits(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.find_first_of("0123456789") == std::string_view::npos) return 0;
  long double v = 0;  // read by the C++ library, then taken to Real exactly
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Too many integer digits overflows; only a long run of zeros after the point
    // can underflow.
    const bool large = digits.find_first_of("123456789") < digits.find('.');
    v = large ? std::numeric_limits<long double>::max() : 0;
  } else if (error != std::errc()) {
    return 0;
  }
  return negative ? -static_cast<Real>(v) : static_cast<Real>(v);
}

Real SuperSpin::value() const { return ParseValue(lineEdit()->text()); }

void SuperSpin::setValue(Real v) { ShowText(FormatValue(v)); }

void SuperSpin::setMinValue(Real v) { minValue_ = ParseValue(FormatValue(v)); }

void SuperSpin::setMaxValue(Real v) { maxValue_ = ParseValue(FormatValue(v)); }

void SuperSpin::stepBy(int steps) {
  if (steps == 0) return;
  const Real current = value();
  if (!InRange(current)) {
    // Only the pull-back this time; the next step starts from the bound.
    ShowText(FormatValue(Bounded(current)));
    Beep();
    return;
  }
  // The range is checked on the value as it will be shown, so 6.18 + 0.1 reaching
  // "6.28" counts as the bound itself.
  const QString next = FormatValue(current + steps * increment_);
  if (!InRange(ParseValue(next))) {
    Beep();
    return;
  }
  ShowText(next);
}

QValidator::State SuperSpin::validate(QString& input, int& /*pos*/) const {
  // A sign first, then digits with at most one point: every such text reads as a
  // number, even while it is incomplete ("-", ".").
  bool point = false;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input.at(i);
    if (IsDigit(c)) continue;
    if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) continue;
    if (c == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SuperSpin::stepEnabled() const {
  // Both arrows stay live at the bounds: a refused step must still be heard.
  if (isReadOnly()) return StepNone;
  return StepUpEnabled | StepDownEnabled;
}

void SuperSpin::focusInEvent(QFocusEvent* event) {
  hasFocus_ = true;
  QAbstractSpinBox::focusInEvent(event);
}

void SuperSpin::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // A popup (the edit's context menu) or another window only borrows the focus; it
  // comes back to the box. A focus-out without a focus-in (the box retaking the focus
  // from a widget that had not yet received it) is no leaving either.
  if (!hasFocus_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
  hasFocus_ = false;
  const Real current = value();
  // One rewrite, so standard form and pull-back together raise one change event.
  ShowText(FormatValue(Bounded(current)));
  if (!InRange(current)) {
    Beep();
    if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
  }
}

void SuperSpin::Beep() {
  emit beeped();
  QApplication::beep();
}

bool SuperSpin::InRange(Real v) const { return v >= minValue_ && v <= maxValue_; }

Real SuperSpin::Bounded(Real v) const {
  if (v < minValue_) return minValue_;
  if (v > maxValue_) return maxValue_;
  return v;
}

void SuperSpin::ShowText(const QString& text) {
  if (text != lineEdit()->text()) lineEdit()->setText(text);
}

}  // namespace kalido
