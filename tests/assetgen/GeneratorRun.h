#pragma once
// The generator as a child process, and a fixture holding one fresh run of it.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

struct GeneratorRun {
  int exitCode = -1;
  bool crashed = false;
  QString errorOutput;
};

GeneratorRun runGenerator(const QStringList& arguments);

QByteArray readBytes(const QString& path);

// Every test sees the same program folder, generated once per test program.
class GeneratedAssets : public ::testing::Test {
public:
  static void SetUpTestSuite();

protected:
  void SetUp() override;

  static QString pathOf(const QString& relativePath);

private:
  static std::unique_ptr<QTemporaryDir> folder_;
  static GeneratorRun run_;
};
