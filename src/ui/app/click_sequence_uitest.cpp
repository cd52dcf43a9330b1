// Thousands of random but reproducible user actions on the window, with the
// invariants that must hold after every one of them: the picture shown is the last
// drawing's raster plus the guide lines, captions follow their sliders, the
// clipboard holds the last copied drawing, and no handler starts a redraw inside
// another. Controls are found on the pages by kind, so every page is covered.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <functional>
#include <random>

#include "engine/drawing/raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/recipe.h"
#include "output/drawing_mime_qt.h"
#include "output/recipe_pictures_qt.h"
#include "ui/app/main_window.h"
#include "ui/app/session_controls_uitest_support.h"
#include "ui/pages/line_width_page.h"
#include "ui/pages/mask_page.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/square_display.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

namespace kalido {
namespace {

constexpr int kActions = 2000;

// The window with the file dialog cancelled and the error box replaced.
class TestForm : public TForm1 {
 public:
  QStringList errors;

 protected:
  QString ChoosePictureFile() override { return {}; }
  void ShowPictureError(const QString& message) override { errors << message; }
};

template <class T>
QList<T*> Usable(QWidget* root) {
  QList<T*> out;
  for (T* w : root->findChildren<T*>())
    if (w->isVisible() && w->isEnabled()) out << w;
  return out;
}

// A caption that follows a slider: "Xxx_L<n>" or "Xxx_GB<n>" beside the slider
// "Xxx_<n>" or "Xxx_TB<n>".
struct Caption {
  QWidget* widget;  // QLabel or QGroupBox
  QSlider* slider;
  QString text() const {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return static_cast<QGroupBox*>(widget)->title();
  }
};

QList<Caption> FindCaptions(QWidget& form) {
  static const QRegularExpression name("^(.+)_(L|GB)(\\d+)$");
  QList<Caption> out;
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
    const QRegularExpressionMatch m = name.match(w->objectName());
    if (!m.hasMatch()) continue;
    const QString prefix = m.captured(1), n = m.captured(3);
    auto* slider = form.findChild<QSlider*>(prefix + "_" + n);
    if (!slider) slider = form.findChild<QSlider*>(prefix + "_TB" + n);
    if (slider) out.append({w, slider});
  }
  return out;
}

}  // namespace

class ClickSequenceTest : public QObject {
  Q_OBJECT

 private:
  TestForm* form_ = nullptr;
  std::mt19937 rng_{20240611};
  std::deque<QString> log_;  // the latest actions, for the failure message
  PixelImage expected_;
  std::uint64_t recordedRuns_ = 0;
  int redraws_ = 0;
  QByteArray copiedSvg_;  // empty until something is copied
  QList<Caption> captions_;
  QMap<QString, int> tally_;  // actions done, by kind

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <class T>
  T* Pick(const QList<T*>& list) {
    return list.isEmpty() ? nullptr : list.at(Below(static_cast<int>(list.size())));
  }
  void Note(const QString& action) {
    if (!action.startsWith(' ')) tally_[action.section(' ', 0, 0)]++;
    log_.push_back(action);
    if (log_.size() > 12) log_.pop_front();
  }
  QString Trail() const {
    QStringList lines(log_.begin(), log_.end());
    return "\nlatest actions:\n  " + lines.join("\n  ");
  }
  QWidget* GeneratorPage() const {
    return form_->PageControl1->page(form_->PageControl1->currentIndex());
  }
  QWidget* AttributePage() const {
    return form_->PageControl2->page(form_->PageControl2->currentIndex());
  }
  // The controls a user can reach now: those on the two pages shown.
  template <class T>
  QList<T*> Reachable() const {
    return Usable<T>(GeneratorPage()) + Usable<T>(AttributePage());
  }

  // ---- actions ----

  void SwitchPage() {
    const int i = Below(form_->PageControl1->count());
    Note(QString("generator page %1").arg(i));
    form_->PageControl1->setCurrentIndex(i);
  }
  void SwitchAttributePage() {
    const int i = Below(form_->PageControl2->count());
    Note(QString("attribute page %1").arg(i));
    form_->PageControl2->setCurrentIndex(i);
  }
  void SwitchView() {
    const int i = Below(3);
    Note(QString("view tab %1").arg(i));
    form_->TabSet1->setCurrentIndex(i);
  }
  bool MoveSlider() {
    QSlider* s = Pick(Reachable<QSlider>());
    if (!s) return false;
    static const Qt::Key keys[] = {Qt::Key_Right,    Qt::Key_Left, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (Below(2) == 0) {
      const int v = s->minimum() + Below(s->maximum() - s->minimum() + 1);
      Note(QString("slider %1 to %2").arg(s->objectName()).arg(v));
      s->setValue(v);
    } else {
      const Qt::Key key = keys[Below(6)];
      Note(QString("slider %1 key %2").arg(s->objectName()).arg(key, 0, 16));
      QTest::keyClick(s, key);
    }
    return true;
  }
  bool ClickButton() {
    // Check boxes, radio buttons (radio group items among them), and the flat
    // buttons of the pages: the "+.01"/"-.01" steps, "From File" (cancelled) and
    // "Clipbrd".
    QList<QAbstractButton*> buttons = Reachable<QAbstractButton>();
    QAbstractButton* b = Pick(buttons);
    if (!b) return false;
    Note(QString("click %1 \"%2\"").arg(b->objectName(), b->text()));
    if (Below(2) == 0)
      QTest::mouseClick(b, Qt::LeftButton);
    else
      b->click();
    return true;
  }
  bool UseSpinBox() {
    SuperSpin* spin = Pick(Reachable<SuperSpin>());
    if (!spin) return false;
    // Whatever the box lets through: out of range, incomplete, beyond the doubles.
    static const QString kBeyondDoubles(400, '9');
    static const QString kBeyondAnyReal(5000, '9');
    const QString texts[] = {"0",
                             "1.5",
                             "6.28",
                             "6.3",
                             "-1",
                             "",
                             ".",
                             "-",
                             "2.000000000000001",
                             "99999999999999999999999",
                             "0.07",
                             kBeyondDoubles,
                             kBeyondAnyReal};
    switch (Below(4)) {
      case 0: {
        const QString text = texts[Below(static_cast<int>(std::size(texts)))];
        Note(QString("type \"%1\" into %2").arg(text.left(30), spin->objectName()));
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Backspace);
        if (text.size() <= 30) {
          QTest::keyClicks(spin, text);
        } else {
          // Long texts arrive in one piece, as from an input method, instead of
          // one redraw per key.
          QInputMethodEvent input;
          input.setCommitString(text);
          QApplication::sendEvent(spin->findChild<QLineEdit*>(), &input);
        }
        break;
      }
      case 1:
        Note(QString("arrow up in %1").arg(spin->objectName()));
        QTest::keyClick(spin, Qt::Key_Up);
        break;
      case 2:
        Note(QString("arrow down in %1").arg(spin->objectName()));
        QTest::keyClick(spin, Qt::Key_Down);
        break;
      default:
        Note(QString("focus away from %1").arg(spin->objectName()));
        spin->setFocus();
        form_->PageControl1->setFocus();
        break;
    }
    return true;
  }
  bool DragPoint() {
    QList<PointShapeWidget*> points;
    for (PointShapeWidget* p : {form_->Point1, form_->Point2, form_->Point3, form_->Point4})
      if (p->isVisible()) points << p;
    PointShapeWidget* p = Pick(points);
    if (!p) return false;
    const Qt::KeyboardModifiers mods = Below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier;
    const Qt::MouseButton button = Below(6) == 0 ? Qt::RightButton : Qt::LeftButton;
    QPoint at = p->geometry().center();
    Note(QString("drag %1 from (%2,%3)%4")
             .arg(p->objectName())
             .arg(at.x())
             .arg(at.y())
             .arg(mods ? " with Ctrl" : ""));
    QWindow* window = form_->windowHandle();
    QTest::mousePress(window, button, mods, at);
    for (int steps = 1 + Below(4); steps > 0; --steps) {
      at += QPoint(Below(121) - 60, Below(121) - 60);
      // Now and then far outside the square; always inside the window, which
      // holds the mouse only while the pointer is over it.
      if (Below(10) == 0) at = QPoint(Below(form_->width()), Below(form_->height()));
      at = QPoint(std::clamp(at.x(), 0, form_->width() - 1),
                  std::clamp(at.y(), 0, form_->height() - 1));
      Note(QString("  move to (%1,%2)").arg(at.x()).arg(at.y()));
      QTest::mouseMove(window, at);
    }
    QTest::mouseRelease(window, button, mods, at);
    return true;
  }
  void Copy() {
    Note("copy");
    QTest::mouseClick(form_->SpeedButton9, Qt::LeftButton);
    const auto& drawing = form_->session().currentDrawing();
    if (!drawing) return;
    const WidgetControlReader reader(form_);
    // Loaded pictures travel inside the recipe as PNG files.
    const PictureNotes& pictures = form_->session().currentPictures();
    EmbeddedPictures embedded;
    if (pictures.colorMapLoaded)
      embedded.colorMapPng = EncodeColorMapPng(form_->session().colorMap());
    if (pictures.maskLoaded) embedded.maskPng = EncodeMaskPng(form_->session().mask());
    const std::string recipe = RecipeText(form_->session().currentRun(), reader,
                                          form_->session().points(), pictures, embedded);
    const std::string svg = WriteSvg(*drawing, recipe);
    copiedSvg_ = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
  }

  void Act() {
    const int roll = Below(100);
    if (roll < 5) return SwitchPage();
    if (roll < 8) return SwitchAttributePage();
    if (roll < 12) return SwitchView();
    if (roll < 16) return Copy();
    if (roll < 46 && MoveSlider()) return;
    if (roll < 66 && ClickButton()) return;
    if (roll < 78 && UseSpinBox()) return;
    if (roll < 100 && DragPoint()) return;
    if (!MoveSlider()) SwitchPage();
  }

  // ---- invariants ----

  void CheckPicture() {
    const PatternSession& session = form_->session();
    if (session.recordedRuns() != recordedRuns_) {
      // A new drawing: the square was cleared and the drawing played on it.
      recordedRuns_ = session.recordedRuns();
      expected_.Fill(kWhite);
      RasterizeDrawing(*session.currentDrawing(), expected_);
    }
    // Every redraw, also one whose generator declined, paints the guides over
    // whatever is there.
    if (form_->redrawCount() != redraws_) DrawGuides(session.points(), expected_);
    redraws_ = form_->redrawCount();
    QVERIFY2(form_->image1Pixels() == expected_, qPrintable("picture differs" + Trail()));
  }

  void CheckCaptions() {
    static const QRegularExpression number("= (-?\\d+)");
    for (const Caption& c : captions_) {
      const QRegularExpressionMatch m = number.match(c.text());
      // Until its slider first changes a label shows its design caption.
      if (!m.hasMatch()) continue;
      QVERIFY2(m.captured(1).toInt() == c.slider->value(),
               qPrintable(QString("%1 says \"%2\", %3 is at %4")
                              .arg(c.widget->objectName(), c.text(), c.slider->objectName())
                              .arg(c.slider->value()) +
                          Trail()));
    }
    const LineWidthPage* lw = form_->TabSheet6;
    QVERIFY2(lw->LW_1->isHidden() == !lw->LW_CB1->isChecked(), qPrintable("LW_1" + Trail()));
    QVERIFY2(lw->LW_L1->isHidden() == !lw->LW_CB1->isChecked(), qPrintable("LW_L1" + Trail()));
    // Generators read a spin box as the box itself reads its text.
    const WidgetControlReader reader(form_);
    for (SuperSpin* spin : form_->findChildren<SuperSpin*>()) {
      const QByteArray name = spin->objectName().toLatin1();
      QVERIFY2(reader.Value(name.toStdString()) == spin->value(),
               qPrintable(spin->objectName() + " reads differently" + Trail()));
    }
    const MaskPage* mask = form_->TabSheet12;
    QVERIFY2(mask->Mask_CB2->isEnabled() == mask->Mask_CB1->isChecked(),
             qPrintable("Mask_CB2" + Trail()));
  }

  // The session holds what the widgets show: every change reached it, however made.
  void CheckSession() {
    const QString difference = SessionDiffersFromWidgets(*form_);
    QVERIFY2(difference.isEmpty(), qPrintable(difference + Trail()));
  }

  void CheckClipboardAndRedraws() {
    if (!copiedSvg_.isEmpty()) {
      const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
      QVERIFY2(mime && mime->data(kSvgMime) == copiedSvg_, qPrintable("clipboard" + Trail()));
    }
    QVERIFY2(form_->nestedRedraws() == 0, qPrintable("nested redraw" + Trail()));
    QVERIFY2(form_->errors.isEmpty(), qPrintable(form_->errors.join('\n') + Trail()));
  }

 private slots:
  void randomActionsKeepTheWindowConsistent() {
    QGuiApplication::clipboard()->clear();
    TestForm form;
    form_ = &form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    captions_ = FindCaptions(form);
    QVERIFY(!captions_.isEmpty());
    expected_ = form.image1Pixels();
    recordedRuns_ = form.session().recordedRuns();
    redraws_ = form.redrawCount();

    for (int i = 0; i < kActions; ++i) {
      Act();
      CheckPicture();
      CheckCaptions();
      CheckSession();
      CheckClipboardAndRedraws();
      if (QTest::currentTestFailed()) {
        qWarning("failed after action %d", i);
        return;
      }
    }
    form_ = nullptr;
    QStringList summary;
    for (auto it = tally_.cbegin(); it != tally_.cend(); ++it)
      summary << QString("%1 %2").arg(it.key()).arg(it.value());
    qInfo("%d actions, %d redraws, %llu drawings: %s", kActions, form.redrawCount(),
          static_cast<unsigned long long>(form.session().recordedRuns()),
          qPrintable(summary.join(", ")));
    // Every kind of action had its turn.
    for (const char* kind : {"generator", "attribute", "view", "copy", "slider", "click", "drag"})
      QVERIFY2(tally_.value(kind) > 0, kind);
  }
};

}  // namespace kalido

QTEST_MAIN(kalido::ClickSequenceTest)
#include "click_sequence_uitest.moc"
