/*
 * Keeps two texts for one panel and rewrites it when either changes; a brief text that is not
 * empty wins until the timer clears it.
 */
#include "ui/widgets/status_notice.h"

#include "ui/widgets/status_bar_widget.h"

namespace kalido {

StatusNotice::StatusNotice(StatusBar* bar, int panel) : QObject(bar), bar_(bar), panel_(panel) {
  briefTimer_.setSingleShot(true);
  briefTimer_.setInterval(kBriefMs);
  connect(&briefTimer_, &QTimer::timeout, this, [this] {
    brief_.clear();
    Show();
  });
}

void StatusNotice::setLasting(const QString& text) {
  if (text == lasting_) return;
  lasting_ = text;
  Show();
}

void StatusNotice::showBriefly(const QString& text) {
  brief_ = text;
  // Restarts a running timer, so a second brief text gets its full time.
  briefTimer_.start();
  Show();
}

void StatusNotice::Show() { bar_->setPanelText(panel_, brief_.isEmpty() ? lasting_ : brief_); }

}  // namespace kalido
