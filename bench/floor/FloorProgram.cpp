// The floor of a Qt 6 Widgets program of treberon's kind: a window of the
// main window's size (977 × 632) with a tab widget of five pages, ten rows
// of controls on the first, and a timer reading a small text file once a
// second (the file named on the command line, as the temperature file is).
// What treberon needs beyond this is what it adds of its own.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString readingFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  QWidget window;
  window.setWindowTitle(QStringLiteral("Boden"));
  window.setFixedSize(977, 632);
  auto* pages = new QTabWidget(&window);
  pages->setGeometry(8, 8, 961, 616);
  auto* first = new QWidget;
  auto* rows = new QGridLayout(first);
  QLabel* reading = nullptr;
  for (int row = 0; row < 10; ++row) {
    auto* label = new QLabel(QStringLiteral("Rast %1").arg(row + 1));
    rows->addWidget(label, row, 0);
    rows->addWidget(new QLineEdit(QStringLiteral("%1").arg(50 + row)), row, 1);
    auto* choice = new QComboBox;
    choice->addItems({QStringLiteral("Heizen"), QStringLiteral("Halten")});
    rows->addWidget(choice, row, 2);
    rows->addWidget(new QCheckBox(QStringLiteral("Rührwerk")), row, 3);
    rows->addWidget(new QPushButton(QStringLiteral("Start")), row, 4);
    if (row == 0) reading = label;
  }
  pages->addTab(first, QStringLiteral("Brauprozess"));
  for (const char* name : {"Log Auswertung", "Einstellungen", "Relais", "Arduino"}) {
    pages->addTab(new QWidget, QString::fromUtf8(name));
  }

  QTimer tick;
  tick.setInterval(1000);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    QFile file(readingFile);
    if (file.open(QIODevice::ReadOnly)) reading->setText(QString::fromUtf8(file.readAll().trimmed()));
  });
  tick.start();
  window.show();
  return app.exec();
}
