/*
 * Filters the events of the whole application and turns a Copy key press in one window into a call
 * of the callback. While a text field with a selection has the focus, the press passes through, so
 * that the field copies its own text. Two static tests, on the key and on the focus widget, decide
 * this.
 */
#include "ui/app/copy_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kalido {

CopyKeys::CopyKeys(QWidget* window, std::function<void()> copy)
    : QObject(window), window_(window), copy_(std::move(copy)) {
  qApp->installEventFilter(this);
}

bool CopyKeys::IsCopyKey(const QKeyEvent& key) {
  // The mask drops the keypad flag, so Ctrl+Insert on the numeric pad counts too.
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
  return key.matches(QKeySequence::Copy) ||
         (key.key() == Qt::Key_Insert && mods == Qt::ControlModifier);
}

bool CopyKeys::TextSelectedIn(const QWidget* focus) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) return edit->hasSelectedText();
  if (qobject_cast<const QAbstractSpinBox*>(focus)) {  // its text field is a child
    const auto* edit = focus->findChild<const QLineEdit*>();
    return edit && edit->hasSelectedText();
  }
  // A list that is not editable has no line edit and gives false.
  if (const auto* combo = qobject_cast<const QComboBox*>(focus))
    return combo->lineEdit() && combo->lineEdit()->hasSelectedText();
  if (const auto* text = qobject_cast<const QTextEdit*>(focus))
    return text->textCursor().hasSelection();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
    return plain->textCursor().hasSelection();
  return false;
}

bool CopyKeys::eventFilter(QObject* watched, QEvent* event) {
  // Text fields claim the Copy keys before shortcuts are looked at, so the keys are
  // taken here, on their first delivery to a widget of this window.
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A press that a widget ignores goes on to its parent and passes here again; looking only at
    // the focus widget handles it once.
    if (w && w->window() == window_ &&
        w == (window_->focusWidget() ? window_->focusWidget() : window_) && IsCopyKey(key) &&
        !TextSelectedIn(w)) {
      // A held key copies once; its repeats are swallowed.
      if (!key.isAutoRepeat()) copy_();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kalido
