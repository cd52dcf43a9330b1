#pragma once
#include <QRect>
#include <QString>
#include <QToolButton>

namespace kalido {

// A flat push button with a caption and a hover hint (the pages' speed buttons).
QToolButton* MakeFlatButton(QWidget* parent, const char* name, const QString& caption,
                            const QString& hint, QRect geometry);

}  // namespace kalido
