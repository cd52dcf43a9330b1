#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QStringList>

#include "ui/widgets/radio_group_widget.h"

namespace kalido {

// Controls built from the control table: the object name is the control's name,
// range and start value come from its entry; a name that is not in the table throws
// UnknownControl. Signals are connected by the caller
// afterwards, so no handler runs while a page is built.
QSlider* MakeSlider(QWidget* parent, const char* name, QRect geometry, int tickInterval,
                    int pageStep = 10, int lineStep = 1);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry);
// A radio group whose items must be as many as the table says; it starts at the
// table's item index.
RadioGroup* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                           const QStringList& items, int columns, QRect geometry);

// An editable drop-down list whose items must be as many as the table says; it starts
// with no entry selected (the window's show step selects the table's entry) and
// adds nothing typed to its list.
QComboBox* MakeEditableComboBox(QWidget* parent, const char* name, const QStringList& items,
                                QRect geometry);

// For each slider on `page` whose Max follows another slider (the control table's
// rule): sets its Max to that slider's position and lets it follow from then on.
// Call it before connecting the page's own handlers, so that the Max has followed
// before a handler of the leading slider runs.
void FollowSliderMaxima(QWidget* page);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry);

}  // namespace kalido
