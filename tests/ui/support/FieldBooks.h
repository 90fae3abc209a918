#pragma once
// Field books and folders made up for the UI tests.

#include <QByteArray>
#include <QString>

#include <vector>

namespace orvane::test {

// One GPS occupation of GPS week 2314, times in milliseconds of that week.
struct Occupation {
  QString name;
  qint64 startMs;
  qint64 endMs;
};

// An RW5 field book: an "LS" record with antennaHeight, then the GPS, GS and GT records
// of each occupation, CR LF line ends.
QByteArray FieldBookText(const std::vector<Occupation>& occupations, double antennaHeight = 2.0);

// The three occupations P0, P1, P2, twenty minutes apart.
std::vector<Occupation> ThreeOccupations();

// Writes bytes to path; fails the running test when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);

// The file of the bundled samples named name ("survey-day.rw5", ...).
QString SamplePath(const QString& name);

}  // namespace orvane::test
