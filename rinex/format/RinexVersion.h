#pragma once
// What an observation file given to the writer is, told from its first line: a RINEX
// observation file of a version whose epoch records Orvane reads, a file it cannot read
// (compressed data, Compact RINEX, another kind of RINEX file), or a file with no
// recognisable version line, which is read with the RINEX 2 epoch test.
//
// The first line is the first piece that DL_ReadFile delivers: the bytes up to and with
// the first line feed, at most kLinePieceSize of them. The version line is ASCII: it is
// tested on its bytes, after a UTF-8 byte-order mark when the file starts with one.

#include <string>
#include <string_view>

namespace orvane {

enum class ObsFileKind {
  Unrecognised,    // no RINEX VERSION / TYPE or CRINEX record on the first line, or
                   // one with a blank file type
  Observation,     // RINEX VERSION / TYPE with file type 'O'
  CompactRinex,    // "CRINEX VERS   / TYPE": Hatanaka-compressed observations
  Gzip,            // starts with the bytes 1F 8B
  UnixCompress,    // starts with 1F 9D (".Z" files)
  Zip,             // starts with "PK" 03 04
  Navigation,      // RINEX VERSION / TYPE with file type N, G, H, B or L
  Meteorological,  // file type M
  Clock,           // file type C
  OtherRinex,      // RINEX VERSION / TYPE with any other file type
};

struct ObsFileFormat {
  ObsFileKind kind = ObsFileKind::Unrecognised;
  // Columns 1-9 of a RINEX VERSION / TYPE record read as a number; 0 when they hold
  // anything but blanks around digits with at most one ".".
  double version = 0.0;
  // Column 21 of a RINEX VERSION / TYPE record, as written (blank when missing).
  char fileType = ' ';
};

// The kind of file that firstLine starts. A RINEX VERSION / TYPE or CRINEX VERS / TYPE
// record is recognised by its label in columns 61-80 (ASCII letters in any case).
ObsFileFormat DetectObsFileFormat(std::string_view firstLine);

// False for the kinds that are refused before any output is created: everything but
// Observation and Unrecognised.
bool IsReadableObsFile(const ObsFileFormat& format);

// How the data section of a readable file is read and marked: RINEX 3 records (epoch
// records starting with ">", events in RINEX 3 form) or those of RINEX 2.
enum class RecordForm { Rinex2, Rinex3 };

// Rinex3 for observation files of version 3.x or 4.x. Every other readable file
// (versions 1 and 2, versions Orvane does not know, no version line) is read and written
// as RINEX 2.
RecordForm RecordFormOf(const ObsFileFormat& format);

// The user's message for a refused file at path: the file named, what it is, and what
// to do when that is plain ("needs to be decompressed first"). Empty for readable files.
std::wstring DescribeUnreadableObsFile(std::wstring_view path, const ObsFileFormat& format);

}  // namespace orvane
