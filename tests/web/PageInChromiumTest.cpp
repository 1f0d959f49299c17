// The LAN page in a real headless Chromium, served by the running program:
// what the script shows, live updates, the brewer call and its answer.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include "HeadlessChromium.h"
#include "WebRig.h"

namespace treberon::testing {
namespace {

const QString kTemperature = QStringLiteral("document.getElementById('temperature').textContent");
const QString kCallOpen = QStringLiteral("document.getElementById('call').classList.contains('open')");
const QString kLost = QStringLiteral("document.getElementById('connection').classList.contains('lost')");
// The computed style also sees a display value that comes from a style sheet, which the element's
// own style property would not show.
const QString kAckShown = QStringLiteral("getComputedStyle(document.getElementById('ack')).display !== 'none'");

// Ties the browser to the program: the pump given to Chromium steps the rig, so while a test waits
// for the page, the program's server answers and its clock goes on. A test that waits in some
// other way has to step the rig itself.
class PageInChromium : public ::testing::Test {
 protected:
  // The order matters: the pump uses rig and runs already inside the HeadlessChromium constructor,
  // and the address needs the rig's port. A skip or a failed assertion here keeps the test body
  // from running.
  void SetUp() override {
    if (!HeadlessChromium::available()) GTEST_SKIP() << "no chromium on PATH";
    rig = std::make_unique<WebRig>();
    ASSERT_TRUE(rig->web->server().listening()) << rig->problems;
    // The sensor writes a fresh line every five seconds of the program's time.
    rig->onStep = [this] {
      // lastLineMs starts far in the past, so the first step writes a line at once: with the clock
      // at 0 the difference is 1,000,000, well over 5000.
      if (rig->fx.scheduler.nowMs() - lastLineMs >= 5000) {
        rig->reading(temperature);
        lastLineMs = rig->fx.scheduler.nowMs();
      }
    };
    // The lambda reads speed through this at each pump, so a test can change the pace while
    // Chromium is running.
    chrome = std::make_unique<HeadlessChromium>([this] { rig->step(speed); });
    ASSERT_TRUE(chrome->started()) << chrome->problem();
    chrome->call("Emulation.setDeviceMetricsOverride",
                 {{"width", 412}, {"height", 915}, {"deviceScaleFactor", 1}, {"mobile", true}});
    chrome->navigate(QString("http://127.0.0.1:%1/").arg(rig->port));
  }
  void TearDown() override {
    // Chromium goes first, because its pump reaches into rig. After a skip both pointers are null
    // and reset() does nothing.
    chrome.reset();
    rig.reset();
  }
  // Writes nothing itself; moving lastLineMs back makes the next step write the line with the new
  // value.
  void newReading(double c) {
    temperature = c;
    lastLineMs = -1'000'000;
  }
  void screenshot() {
    const QJsonObject shot = chrome->call("Page.captureScreenshot", {{"format", "png"}});
    const QByteArray png = QByteArray::fromBase64(shot.value("data").toString().toLatin1());
    // An error answer has no "data", decodes to an empty array and fails here. The assertion
    // leaves only this helper, not the calling test.
    ASSERT_GT(png.size(), 1000);
    // Kept for README when asked for; otherwise only checked.
    const QByteArray folder = qgetenv("TREBERON_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QFile file(QString::fromLocal8Bit(folder) + "/remote-page.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
  }

  std::unique_ptr<WebRig> rig;
  std::unique_ptr<HeadlessChromium> chrome;
  double temperature = 63.5;
  std::int64_t lastLineMs = -1'000'000;
  int speed = 1;
};

TEST_F(PageInChromium, ShowsTheTemperatureAndFollowsTheFile) {
  EXPECT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("63.5 °C"))) << chrome->evaluate(kTemperature).toString().toStdString();
  EXPECT_EQ(chrome->evaluate("document.getElementById('state').textContent"), QStringLiteral("gestoppt"));
  EXPECT_EQ(chrome->evaluate(kLost), false);
  // No navigate() follows, so 64.0 can reach the page only through its own live update.
  newReading(64.0);
  EXPECT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("64.0 °C"), 5000))
      << chrome->evaluate(kTemperature).toString().toStdString();
}

TEST_F(PageInChromium, TheBrewerCallIsABannerAndRufBestaetigenClosesTheWindowInTheProgram) {
  ASSERT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("63.5 °C")));
  Form& f = rig->fx.form1();
  for (int n : {1, 2}) {
    const std::string k = std::to_string(n);
    f.get<CheckBox>("Rastwahl" + k).setChecked(true);
    f.get<Edit>("Solltempwahl" + k).setText("64");
    // Rest 1 lasts one minute, so its call comes soon. The 30 minutes of rest 2 keep the process
    // Running up to the last check.
    f.get<Edit>("Solldauerwahl" + k).setText(n == 1 ? "1" : "30");
    f.find("RastTypBtn" + k)->setCaption("Temperaturunabhängig");
  }
  f.get<CheckBox>("Brauerrufwahl1").setChecked(true);
  f.get<Edit>("RastMeldeWahl1").setText("Jodprobe machen");

  // Filled while the notice window is open and checked after the loop, when the program has moved
  // on.
  struct UnderTheCall {
    bool banner = false;
    QString text;
    bool loggedIn = false;
    bool closed = false;
  } seen;
  bool callOpened = false;
  rig->fx.notice.setResponder([&](const NoticeLayout& layout) {
    // Only a Captioned notice gets the callback that works the page; any other is answered with 0
    // and nothing to run.
    if (layout.style != NoticeStyle::Captioned) return fakes::FakeNoticeWindow::Answer{0, {}};
    return fakes::FakeNoticeWindow::Answer{-1, [&] {
      callOpened = true;
      // Back to real time: at 30, a wait of 10 s in the page would use up 300 s of the program's
      // time.
      speed = 1;
      seen.banner = chrome->waitFor(kCallOpen, true);
      seen.text = chrome->evaluate("document.getElementById('callText').textContent").toString();
      // requestSubmit() fires the form's submit event, which submit() would skip, so the page's
      // own login handler runs. The closing "true" gives the expression a plain value to return.
      chrome->evaluate(QString("document.getElementById('password').value = '%1';"
                               "document.getElementById('login').requestSubmit(); true")
                           .arg(WebRig::kPassword));
      seen.loggedIn = chrome->waitFor(kAckShown, true);
      screenshot();
      // Taken before the click, so that a press the click brings about counts as new.
      const int before = rig->fx.notice.presses();
      chrome->evaluate("document.getElementById('ack').click(); true");
      // The window stays open until the page's answer presses its OK.
      seen.closed = rig->runUntil([&] { return rig->fx.notice.presses() > before; }, 10000);
    }};
  });
  f.get<BitBtn>("BitBtn1").click();
  ASSERT_EQ(rig->fx.state().processState, ProcessState::Running);
  speed = 30;  // a minute's rest in two seconds
  // The loop asks for callOpened as well, so a pending flag that is not yet set cannot end it
  // before the call.
  QElapsedTimer waited;
  waited.start();
  while (!(callOpened && !rig->fx.state().BrewerCallPending) && waited.elapsed() < 30000) rig->step(speed);
  ASSERT_TRUE(callOpened);
  EXPECT_TRUE(seen.banner);
  EXPECT_TRUE(seen.text.contains("Jodprobe machen")) << seen.text.toStdString();
  EXPECT_TRUE(seen.loggedIn);
  EXPECT_TRUE(seen.closed);
  EXPECT_FALSE(rig->fx.state().BrewerCallPending) << "the call in the program is over";
  EXPECT_TRUE(chrome->waitFor(kCallOpen, false)) << "and the banner goes";
  EXPECT_EQ(rig->fx.state().processState, ProcessState::Running);
}

TEST_F(PageInChromium, WithoutSteuernThePageOffersNoLoginAndNoButtons) {
  ASSERT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("63.5 °C")));
  const QString controlShown = QStringLiteral("getComputedStyle(document.getElementById('control')).display");
  // Seen as "block" first, so that the later "none" is known to come from the changed setting and
  // not from a page that never shows the login.
  EXPECT_TRUE(chrome->waitFor(controlShown, QStringLiteral("block"))) << "Steuern=1: the login is offered";
  remote::RemoteSettings s = rig->fx.program->remoteSettings().settings();
  s.web.control = false;
  ASSERT_TRUE(rig->fx.program->remoteSettings().save(s));
  chrome->navigate(QString("http://127.0.0.1:%1/").arg(rig->port));
  ASSERT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("63.5 °C")));
  EXPECT_TRUE(chrome->waitFor(controlShown, QStringLiteral("none")));
  // A command sent anyway from the page's own origin changes nothing.
  const QJsonValue status = chrome->evaluate(
      "fetch('/api/command', {method: 'POST', headers: {'Content-Type': 'application/json'},"
      " body: JSON.stringify({command: 'stop'})}).then(r => r.status)");
  // evaluate() awaits the fetch promise and yields its status number. A failed evaluation gives 0
  // and so cannot pass for 403.
  EXPECT_EQ(status.toInt(), 403);
}

TEST_F(PageInChromium, ALostStreamIsShownAndThePageComesBackByItself) {
  ASSERT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("63.5 °C")));
  rig->web.reset();  // the program's page goes, as when the program ends
  EXPECT_TRUE(chrome->waitFor(kLost, true, 15000));
  EXPECT_EQ(chrome->evaluate("document.getElementById('connection').textContent"),
            QStringLiteral("Verbindung unterbrochen"));
  // A value the page has not shown before, so seeing 66.0 proves that data flows again after the
  // reconnect.
  newReading(66.0);
  // The settings in the program are unchanged, so the new server takes the same port, which is
  // where the open page keeps trying.
  rig->web = std::make_unique<platform::WebRemote>(*rig->fx.program, [](const std::string&) {});
  ASSERT_TRUE(rig->web->server().listening());
  EXPECT_TRUE(chrome->waitFor(kLost, false, 20000)) << "reconnected without a reload";
  EXPECT_TRUE(chrome->waitFor(kTemperature, QStringLiteral("66.0 °C"), 5000));
}

}  // namespace
}  // namespace treberon::testing
