#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

namespace kalido {

class StatusBar;

// What one panel of the status line tells the user: a lasting notice while a
// condition holds (e.g. a mask that allows no pixel), and brief ones for a few
// seconds after an action (e.g. what was copied), shown over the lasting one.
class StatusNotice : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBriefMs = 4000;

  StatusNotice(StatusBar* bar, int panel);
  // The lasting notice; empty for none.
  void setLasting(const QString& text);
  // Shows `text` for kBriefMs, then the lasting notice again.
  void showBriefly(const QString& text);
  QString lasting() const { return lasting_; }

 private:
  void Show();

  StatusBar* bar_;
  int panel_;
  QString lasting_;
  QString brief_;
  QTimer briefTimer_;
};

}  // namespace kalido
