// The generator as the build runs it: which files it makes, that they load,
// that a second run gives the same bytes, and how it fails.
#include "ExpectedAssets.h"
#include "GeneratorRun.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>

#include <sys/stat.h>

namespace {

class GeneratorTest : public GeneratedAssets {};

// Little-endian, as BMP stores its numbers: the bytes 18 00 (hex) give 24. The casts to uint8_t
// keep a byte above 7F from turning negative where char is signed. The caller checks the length
// first.
std::uint16_t u16At(const QByteArray& bytes, int offset) {
  return std::uint16_t(std::uint8_t(bytes[offset]) | std::uint8_t(bytes[offset + 1]) << 8);
}

// Paths relative to root, so that the lists of two folders can be compared; sorted, because the
// iterator promises no order. Hidden files are not listed.
QStringList filesUnder(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

TEST_F(GeneratorTest, EveryPictureLoadsWithItsFormatAndSize) {
  for (const PictureFile& picture : expectedPictures()) {
    SCOPED_TRACE(picture.path.toStdString());
    QImageReader reader(pathOf(picture.path));
    EXPECT_EQ(reader.format(), picture.format);
    const QImage image = reader.read();
    // Ends the whole test at the first picture that does not load, since its size would say
    // nothing.
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), picture.size);
    if (picture.format == "bmp") {
      const QByteArray bytes = readBytes(pathOf(picture.path));
      // 54 bytes are the BMP file header (14) and info header (40); the bit depth lies at offset
      // 28, so the read below stays inside the array.
      ASSERT_GE(bytes.size(), 54);
      EXPECT_EQ(u16At(bytes, 28), 24) << "bits per pixel";
    }
  }
}

TEST_F(GeneratorTest, ProgramFolderHoldsExactlyTheAssets) {
  QStringList expected;
  for (const PictureFile& picture : expectedPictures())
    expected << picture.path;
  // The three files that expectedPictures leaves out. The lists must be equal, so a stray file
  // fails the test as a missing one does.
  expected << QStringLiteral("Sound/alarm.wav") << QStringLiteral("Help/Help.html")
           << QStringLiteral("Graphics/treberon.svg");
  expected.sort();
  EXPECT_EQ(filesUnder(pathOf(QStringLiteral("."))), expected);
}

TEST_F(GeneratorTest, UmlautFileNamesAreUtf8OnDisk) {
  for (const char* name : {"K\xC3\xBChlung-ein.bmp", "K\xC3\xBChlung-aus.bmp"}) {
    // The name is appended as raw bytes and looked up with stat, so Qt's own encoding of file
    // names cannot hide a wrong one.
    const QByteArray path = QFile::encodeName(pathOf(QStringLiteral("Graphics"))) + "/" + name;
    struct stat info {};
    EXPECT_EQ(::stat(path.constData(), &info), 0) << name;
  }
}

TEST_F(GeneratorTest, RunsAgainWithIdenticalBytes) {
  QTemporaryDir second;
  ASSERT_TRUE(second.isValid());
  const GeneratorRun run = runGenerator({second.path()});
  ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
  // And over the files of the first run, as a rebuild does.
  const GeneratorRun rerun = runGenerator({pathOf(QStringLiteral("."))});
  ASSERT_EQ(rerun.exitCode, 0) << rerun.errorOutput.toStdString();

  const QStringList files = filesUnder(pathOf(QStringLiteral(".")));
  // The first folder has been written twice by now and the second once, so equal bytes cover both
  // a fresh run and an overwriting one.
  ASSERT_EQ(filesUnder(second.path()), files);
  for (const QString& file : files)
    EXPECT_EQ(readBytes(QDir(second.path()).filePath(file)), readBytes(pathOf(file))) << file.toStdString();
}

// A plain file where the program folder should be: nothing can go below it.
QStringList folderBelowAFile(const QString& temp) {
  const QString blocker = QDir(temp).filePath(QStringLiteral("blocker"));
  QFile file(blocker);
  // ADD_FAILURE, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  if (!file.open(QIODevice::WriteOnly))
    ADD_FAILURE() << "cannot make " << blocker.toStdString();
  return {blocker + QStringLiteral("/ProgramDir")};
}

// The arguments come from a function because the temp folder exists only once the test runs; a
// lambda without captures converts to this pointer.
struct FailureCase {
  const char* name;
  QStringList (*arguments)(const QString& temp);
  int exitCode;
  const char* messagePart;
};

// A wrong number of folders ends with 2 and the usage text, a folder that cannot be made with 1
// and its path.
const FailureCase kFailureCases[] = {
    {"NoFolder", [](const QString&) { return QStringList(); }, 2, "usage"},
    {"TwoFolders", [](const QString& temp) { return QStringList{temp, temp}; }, 2, "usage"},
    {"FolderBelowAFile", folderBelowAFile, 1, "blocker/ProgramDir"},
};

class GeneratorFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GeneratorFailure, ExitsNonZeroWithAMessage) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const GeneratorRun run = runGenerator(GetParam().arguments(temp.path()));
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_TRUE(run.errorOutput.contains(QLatin1String(GetParam().messagePart))) << run.errorOutput.toStdString();
}

// The case name becomes part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratorFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
