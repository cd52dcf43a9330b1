#pragma once
#include <QObject>
#include <QString>

namespace kalido {

class TForm1;

// The program's smoke mode (`kalido --first-picture-png FILE`): once the square has
// painted its first picture, writes that picture as PNG to FILE and ends the program,
// with status 0 when the file was written and 1 otherwise. Scripts compare the file
// with the renderer's picture of the same drawing.
class FirstPictureExit : public QObject {
 public:
  FirstPictureExit(TForm1& form, QString path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WriteAndQuit();

  TForm1& form_;
  QString path_;
  bool done_ = false;
};

}  // namespace kalido
