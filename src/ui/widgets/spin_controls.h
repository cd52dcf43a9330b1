#pragma once
#include <QRect>
#include <QString>
#include <QToolButton>

#include "ui/widgets/super_spin_widget.h"

namespace kalido {

// A spin box of the curve pages: object name = control name, range 0 to the
// table's MaxValue, steps of 0.1. It starts at 0; the window's show step gives it
// its start value.
SuperSpin* MakeSpinBox(QWidget* parent, const char* name, QRect geometry);

// A flat "+.01" / "-.01" button. Its "Tag" property tells the shared click
// handler which spin box it steps.
QToolButton* MakeStepButton(QWidget* parent, const char* name, const QString& caption, int tag,
                            QRect geometry);

// The "Tag" of a step button (0 for anything else).
int TagOf(const QObject* sender);

}  // namespace kalido
