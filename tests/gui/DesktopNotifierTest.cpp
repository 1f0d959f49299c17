// The desktop notification of a brewer call, sent over a real D-Bus (a
// private bus daemon started by the test) to a notification service of the
// test's own; without a bus, nothing happens and nothing fails.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QVariantMap>
#include <QtTest>

#include "core/NoticeWindow.h"
#include "gui/DesktopNotifier.h"
#include "gui/QtNoticeWindow.h"

using namespace treberon;

// What a desktop's notification service receives.
class NotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // One call as it came off the bus. The actions and the timeout are not kept, so no test can
  // check them.
  struct Received {
    QString app, icon, summary, body;
    uint replaces = 0;
    QVariantMap hints;
  };
  QList<Received> received;

 public slots:
  uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
              const QStringList& /*actions*/, const QVariantMap& hints, int /*timeout*/) {
    // The values follow the order of the fields in Received, which differs from the order of the
    // parameters: replaces comes after the four strings.
    received.append({app, icon, summary, body, replaces, hints});
    // The entry is already appended when the id is made, so the first call is answered with 41 and
    // the second with 42. An id must not be 0, which in a call means that nothing is replaced.
    return 40 + static_cast<uint>(received.size());
  }
};

// One private bus serves all tests of the class; each test opens its own named connections to it.
class DesktopNotifierTest : public QObject {
  Q_OBJECT

  QProcess daemon;
  QString address;

 private slots:
  void initTestCase() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) QFAIL("dbus-daemon is missing: scripts/install-deps.sh");
    // Without forking, the daemon stays the child of this QProcess, so terminate() reaches it. It
    // prints its address to standard output, where the test reads it.
    daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted());
    // A started process has not necessarily printed yet, so this waits for a whole line.
    QTRY_VERIFY(daemon.canReadLine());
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    QVERIFY(!address.isEmpty());
  }
  void cleanupTestCase() {
    daemon.terminate();
    daemon.waitForFinished();
  }

  void aCallReachesTheDesktopWithItsText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    // The first line of the message becomes the summary and the rest the body, with CR turned into
    // LF. CR LF counts as one break; taken as two, it would put an empty line at the top of the
    // body.
    QTest::addRow("one line") << "Jodprobe nehmen" << "Jodprobe nehmen" << "";
    QTest::addRow("lines by CR") << "Rast 2 ist beendet\rJodprobe nehmen\r- mit OK fortsetzen!"
                                 << "Rast 2 ist beendet" << "Jodprobe nehmen\n- mit OK fortsetzen!";
    QTest::addRow("CR LF") << "Keine neuen Messwerte!\r\nSensor prüfen" << "Keine neuen Messwerte!" << "Sensor prüfen";
  }
  void aCallReachesTheDesktopWithItsText() {
    QFETCH(QString, message);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    // Qt hands back an existing connection when a name is used again, so every row builds its
    // names from its own tag.
    const QString name = QStringLiteral("treberon-test-%1").arg(QTest::currentDataTag());
    QDBusConnection service = QDBusConnection::connectToBus(address, name + QStringLiteral("-service"));
    // Also after a failed check, the next row finds the service's name free.
    const auto leave = qScopeGuard([&] {
      service.unregisterService(QLatin1String(gui::DesktopNotifier::kService));
      QDBusConnection::disconnectFromBus(name + QStringLiteral("-service"));
      QDBusConnection::disconnectFromBus(name);
    });
    QVERIFY(service.isConnected());
    NotificationService desktop;
    // The object is registered before the service name, so whoever finds the name also finds the
    // object behind it.
    QVERIFY(service.registerObject(QLatin1String(gui::DesktopNotifier::kPath), &desktop,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QLatin1String(gui::DesktopNotifier::kService)));
    {
      // The notifier has a connection of its own, so its calls really cross the bus. The block
      // ends its life before the guard closes that connection.
      QDBusConnection bus = QDBusConnection::connectToBus(address, name);
      gui::DesktopNotifier notifier(bus, QStringLiteral("/opt/treberon/Graphics/treberon-256.png"));
      notifier.notify(message);
      // The service lives in this same thread and takes the call only while the event loop runs,
      // which QTRY_COMPARE sees to.
      QTRY_COMPARE(desktop.received.size(), 1);
      // The second call can name 41 as the one to replace only once this answer has arrived, so
      // the wait must stand before it.
      QTRY_COMPARE(notifier.shownId(), 41u);  // the desktop's answer
      notifier.notify(message);
      QTRY_COMPARE(desktop.received.size(), 2);
    }
    const auto& first = desktop.received.front();
    QCOMPARE(first.app, QStringLiteral("Treberon"));
    QCOMPARE(first.summary, summary);
    QCOMPARE(first.body, body);
    QCOMPARE(first.icon, QStringLiteral("/opt/treberon/Graphics/treberon-256.png"));
    // Urgency 2 is "critical" in the desktop notification specification.
    QCOMPARE(first.hints.value(QStringLiteral("urgency")).toInt(), 2);
    QCOMPARE(first.replaces, 0u);
    QCOMPARE(desktop.received.back().replaces, 41u);  // the next call takes the place of the last
  }

  void withoutABusOrAServiceNothingFails() {
    gui::DesktopNotifier nowhere(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                QStringLiteral("treberon-test-nobus")));
    nowhere.notify(QStringLiteral("Jodprobe nehmen"));
    // A bus without a notification service answers with an error, which is dropped.
    gui::DesktopNotifier unanswered(QDBusConnection::connectToBus(address, QStringLiteral("treberon-test-noservice")));
    unanswered.notify(QStringLiteral("Jodprobe nehmen"));
    // Gives the event loop time to receive the error answer; the check after it shows that the
    // connection outlived it.
    QTest::qWait(100);
    QVERIFY(QDBusConnection(QStringLiteral("treberon-test-noservice")).isConnected());
  }

  void theNoticeWindowTellsOfCallsOnly_data() {
    QTest::addColumn<bool>("callsBrewer");
    QTest::addRow("a brewer call") << true;
    QTest::addRow("a plain notice") << false;
  }
  void theNoticeWindowTellsOfCallsOnly() {
    QFETCH(bool, callsBrewer);
    gui::QtNoticeWindow window;
    QStringList told;
    // The closure holds told by reference, so the list must live as long as the window can call
    // it.
    window.onCallOpened = [&told](const NoticeLayout& layout) { told << QString::fromStdString(layout.message); };
    auto layout = layoutPlacedNotice("Jodprobe nehmen", NoticeKind::Warning, NoticeButtons::OkCancel, 0, 0, 0, 0, 1.0);
    // Set by hand after the layout is made, so the two rows differ in this flag alone.
    layout.callsBrewer = callsBrewer;
    // Queued before show(), which does not return while the modal window is open. The timer fires
    // inside that window's event loop and closes it with Return; without it the test would hang.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    window.show(layout);
    QCOMPARE(told, callsBrewer ? QStringList{QStringLiteral("Jodprobe nehmen")} : QStringList{});
  }
};

QTEST_MAIN(DesktopNotifierTest)
#include "DesktopNotifierTest.moc"
