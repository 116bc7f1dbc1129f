// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a whole start-up: a bare Qt program with a main window and
// the menu bar titles of Talvo's main window, shown maximised, that ends as
// soon as the window is first exposed. scripts/bench times it against
// talvo started with TALVO_EXIT_WHEN_SHOWN=1.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

namespace {

class QuitWhenExposed : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char* title : {"&Filer", "&Rente", "&Beregning", "&Vis", "&Hjælp"}) {
    window.menuBar()->addMenu(QString::fromUtf8(title))->addAction("-");
  }
  window.setCentralWidget(new QWidget);
  window.showMaximized();
  window.windowHandle()->installEventFilter(new QuitWhenExposed(&window));
  return app.exec();
}
