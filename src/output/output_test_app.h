#pragma once
#include <QGuiApplication>

namespace kalido {

// The one application object the output tests need for Qt's image and font code,
// made by the first test that asks for it.
inline QGuiApplication& OutputTestApp() {
  static int argc = 1;
  static char name[] = "output_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app =
      QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  return app ? *app : *static_cast<QGuiApplication*>(QGuiApplication::instance());
}

}  // namespace kalido
