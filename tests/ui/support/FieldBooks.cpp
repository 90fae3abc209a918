#include "tests/ui/support/FieldBooks.h"

#include <QFile>
#include <QTest>

namespace orvane::test {

QByteArray FieldBookText(const std::vector<Occupation>& occupations, double antennaHeight) {
  QByteArray text = "JB,NMTEST,DT05-14-2024,TM07:48:21\r\nLS,HR" +
                    QByteArray::number(antennaHeight, 'f', 4) + "\r\n";
  for (const Occupation& occupation : occupations) {
    const QByteArray name = occupation.name.toUtf8();
    text += "GPS,PN" + name + ",LA40.0030,LN-105.1600,EL1600.0,--x\r\n";
    text += "--GS,PN" + name + ",N 379660.9731,E 933622.4493,EL1614.7196,--x\r\n";
    text += "--GT,PN" + name + ",SW2314,ST" + QByteArray::number(occupation.startMs) +
            ",EW2314,ET" + QByteArray::number(occupation.endMs) + "\r\n";
  }
  return text;
}

std::vector<Occupation> ThreeOccupations() {
  constexpr qint64 kTuesdayTwoPm = (2 * 86400 + 14 * 3600) * qint64{1000};
  constexpr qint64 kTwentyMinutes = 20 * 60 * 1000;
  return {{QStringLiteral("P0"), kTuesdayTwoPm, kTuesdayTwoPm + kTwentyMinutes},
          {QStringLiteral("P1"), kTuesdayTwoPm + 2 * kTwentyMinutes,
           kTuesdayTwoPm + 3 * kTwentyMinutes},
          {QStringLiteral("P2"), kTuesdayTwoPm + 4 * kTwentyMinutes,
           kTuesdayTwoPm + 5 * kTwentyMinutes}};
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(file.write(bytes), bytes.size());
}

QString SamplePath(const QString& name) {
  return QStringLiteral(ORVANE_SAMPLES_DIR "/") + name;
}

}  // namespace orvane::test
