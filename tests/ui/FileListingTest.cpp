// The folder listings: which names the two windows offer, in which order, and how a
// name is joined to its folder.

#include "tests/ui/support/FieldBooks.h"
#include "ui/FileListing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>

using namespace orvane::ui;

namespace {

// The names of the folder's entries that are not directories, in the order that the
// file system gives them.
QStringList ReaddirOrder(const QString& folder) {
  QStringList names;
  DIR* directory = ::opendir(QFile::encodeName(folder).constData());
  if (directory == nullptr) {
    return names;
  }
  while (const dirent* entry = ::readdir(directory)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (!QFileInfo(QDir(folder).filePath(name)).isDir()) {
      names.append(name);
    }
  }
  ::closedir(directory);
  return names;
}

}  // namespace

class FileListingTest : public QObject {
  Q_OBJECT

private slots:
  void recognisesFieldBookNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow("lower case") << "a.rw5" << true;
    QTest::newRow("mixed case") << "JOB1.Rw5" << true;
    QTest::newRow("no dot") << "ABCRW5" << true;
    QTest::newRow("four characters") << "XRW5" << false;
    QTest::newRow("more after it") << "job.rw50" << false;
    QTest::newRow("backup") << "c.RW5.bak" << false;
    QTest::newRow("other type") << "NOTES.TXT" << false;
    QTest::newRow("empty") << "" << false;
  }
  void recognisesFieldBookNames() {
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QCOMPARE(IsRW5FileName(name), listed);
  }

  // The solve dialog's two lists: navigation files apart from observation files, long RINEX 3
  // names told by their data type.
  void tellsNavigationFromObservationFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("navigation");
    QTest::addColumn<bool>("observation");
    QTest::newRow("GPS") << "brdc0920.05n" << true << false;
    QTest::newRow("GLONASS, capitals") << "BRDC0920.05G" << true << false;
    QTest::newRow("mixed, gzip") << "brdm1350.24p.gz" << true << false;
    QTest::newRow("long, mixed") << "BRDC00IGS_R_20241350000_01D_MN.rnx" << true << true;
    QTest::newRow("long, GPS, gzip") << "SITE00USA_R_20241350000_01D_GN.rnx.gz" << true << true;
    QTest::newRow("nav") << "day.nav" << true << false;
    QTest::newRow("observation") << "base0920.05o" << false << true;
    QTest::newRow("Compact RINEX") << "base0920.05d" << false << true;
    QTest::newRow("long observation") << "SITE00USA_R_20241351355_04H_30S_MO.rnx" << false << true;
    QTest::newRow("letter without year") << "notes.n" << false << false;
    QTest::newRow("three digits") << "a.205n" << false << false;
  }
  void tellsNavigationFromObservationFiles() {
    QFETCH(QString, name);
    QFETCH(bool, navigation);
    QFETCH(bool, observation);
    QCOMPARE(IsNavigationFileName(name), navigation);
    QCOMPARE(IsObservationFileName(name), observation);
  }

  void matchesObservationExtensions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("listed");
    QTest::newRow("same") << "site0750.12o" << "12o" << true;
    QTest::newRow("other case") << "base.12o" << "12O" << true;
    QTest::newRow("character before not examined") << "site12o" << "12o" << true;
    QTest::newRow("five characters") << "a.12o" << "12o" << true;
    QTest::newRow("ending longer than the name") << "12o" << "12o" << false;
    QTest::newRow("other ending") << "base.12o" << "12" << false;
    QTest::newRow("ending not found") << "base.12o" << "012o" << false;
    QTest::newRow("with its dot") << "site1350.21o" << ".21o" << true;
    QTest::newRow("one letter") << "site1350.21o" << "o" << true;
    QTest::newRow("with a star") << "site1350.21o" << "*.21o" << true;
    QTest::newRow("empty: every observation file") << "base.12o" << "" << true;
    QTest::newRow("star: every observation file") << "base.12o" << "*" << true;
    QTest::newRow("star: not a text file") << "notes.txt" << "*" << false;
    QTest::newRow("star: Compact RINEX in gzip") << "site1350.21d.gz" << "*" << true;
    QTest::newRow("star: RINEX 3 in Unix compress") << "A_MO.crx.Z" << "*" << true;
    QTest::newRow("gzip of the ending") << "site1350.21o.gz" << "21o" << true;
    QTest::newRow("Compact RINEX twin") << "site1350.21d" << "21o" << true;
    QTest::newRow("Compact RINEX twin, packed") << "site1350.21D.Z" << ".21o" << true;
    QTest::newRow("a d that is no twin") << "record" << "o" << false;
    QTest::newRow("other extension") << "base.24o" << "12o" << false;
    QTest::newRow("long RINEX 3 name")
        << "ALAC00ESP_R_20220090000_01D_30S_MO.rnx" << "rnx" << true;
    QTest::newRow("RINEX 3 name, other case") << "SITE00XXX_R_20241351355_04H_30S_MO.RNX"
                                              << "rnx" << true;
  }
  void matchesObservationExtensions() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(bool, listed);
    QCOMPARE(MatchesObsFilter(name, extension), listed);
  }

  void namesThePacking_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain RINEX 2") << "site1350.21o" << "";
    QTest::newRow("plain RINEX 3") << "A_MO.rnx" << "";
    QTest::newRow("Compact RINEX 2") << "site1350.21d" << "Compact RINEX";
    QTest::newRow("Compact RINEX 3") << "A_MO.crx" << "Compact RINEX";
    QTest::newRow("gzip") << "site1350.21o.gz" << "RINEX inside gzip";
    QTest::newRow("Compact RINEX in gzip") << "A_MO.crx.gz" << "Compact RINEX inside gzip";
    QTest::newRow("Unix compress") << "site1350.21d.Z" << "Compact RINEX inside Unix compress";
    QTest::newRow("bzip2") << "site1350.21o.bz2" << "RINEX inside bzip2";
    QTest::newRow("lower-case z is no compress") << "site1350.21o.z" << "";
  }
  void namesThePacking() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QCOMPARE(PackingKind(name), kind);
  }

  void joinsWithOneSeparator_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain folder") << "/survey/day" << "/survey/day/job.rw5";
    QTest::newRow("ends in a separator") << "/survey/day/" << "/survey/day/job.rw5";
    QTest::newRow("root") << "/" << "/job.rw5";
    QTest::newRow("empty: the root") << "" << "/job.rw5";
  }
  void joinsWithOneSeparator() {
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(JoinFolder(folder, QStringLiteral("job.rw5")), joined);
  }

  void listsFilesInEnumerationOrderWithoutDirectories() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    for (const char* name : {"A.RW5", "b.rw5", "c.RW5.bak", "NOTES.TXT", "XRW5", ".hidden.rw5",
                             "zz.rw5", "m.rw5", "k.RW5"}) {
      orvane::test::WriteFile(dir.filePath(QString::fromLatin1(name)), "x");
    }
    QVERIFY(dir.mkdir(QStringLiteral("sub.rw5")));
    QVERIFY(QFile::link(QStringLiteral("nowhere"), dir.filePath(QStringLiteral("dangling.rw5"))));

    const QStringList names = FileNamesIn(folder.path());
    QCOMPARE(names, ReaddirOrder(folder.path()));
    QVERIFY(!names.contains(QStringLiteral("sub.rw5")));
    QVERIFY(names.contains(QStringLiteral(".hidden.rw5")));
    QVERIFY(names.contains(QStringLiteral("dangling.rw5")));
    QCOMPARE(FileNamesIn(folder.path() + u'/'), names);
  }

  void listsNothingOfAMissingFolder() {
    QVERIFY(FileNamesIn(QStringLiteral("/nonexistent/orvane/folder")).isEmpty());
  }
};

QTEST_GUILESS_MAIN(FileListingTest)
#include "FileListingTest.moc"
