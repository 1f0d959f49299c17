/*
 * Runs the asset generator as a separate process and keeps its result for the tests. The fixture
 * generates into one temporary folder on first use, and each test's SetUp() then checks that
 * shared result before the test reads files from it.
 */
#include "GeneratorRun.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

GeneratorRun runGenerator(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TREBERON_ASSETGEN_EXE), arguments);
  GeneratorRun run;
  // Without a started process there is no exit status to read, so only the error text is filled
  // in.
  if (!process.waitForStarted()) {
    run.errorOutput = process.errorString();
    return run;
  }
  // -1 waits without a time limit.
  process.waitForFinished(-1);
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.exitCode = process.exitCode();
  run.errorOutput = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QByteArray readBytes(const QString& path) {
  QFile file(path);
  // An unreadable file and an empty one both give an empty array.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

std::unique_ptr<QTemporaryDir> GeneratedAssets::folder_;
GeneratorRun GeneratedAssets::run_;

void GeneratedAssets::SetUpTestSuite() {
  // GoogleTest calls this for each suite built on the fixture; the check keeps it to one generator
  // run per test process.
  if (folder_)
    return;
  folder_ = std::make_unique<QTemporaryDir>();
  run_ = runGenerator({folder_->path()});
}

void GeneratedAssets::SetUp() {
  ASSERT_TRUE(folder_->isValid());
  // Checked before the exit code, which means nothing after a crash.
  ASSERT_FALSE(run_.crashed) << run_.errorOutput.toStdString();
  ASSERT_EQ(run_.exitCode, 0) << run_.errorOutput.toStdString();
}

QString GeneratedAssets::pathOf(const QString& relativePath) {
  return QDir(folder_->path()).filePath(relativePath);
}
