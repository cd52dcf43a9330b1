#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QString>

namespace kalido {

// Controls built from the control table: the object name is the control's name,
// range and start value come from its entry. Signals are connected by the caller
// afterwards, so no handler runs while a page is built.
QSlider* MakeSlider(QWidget* parent, const char* name, QRect geometry, int tickInterval,
                    int pageStep = 10, int lineStep = 1);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry);

}  // namespace kalido
