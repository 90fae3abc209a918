# Cases of the command-line suite that cannot hold on Windows, each with the reason and
# the Windows twin that asserts Windows' behaviour instead. GoogleTest filter patterns,
# left out of the Windows runs.
set(ORVANE_NOT_ON_WINDOWS
  # /bin/sh and /dev/full; Windows has no device that refuses writes. No twin.
  CliOutputTest.StandardOutputThatCannotBeWrittenFails
  # File permissions: Windows' read-only attribute does not refuse reading or creating
  # files in a folder, and wine does not enforce access lists. Twin for the unreadable
  # input: CliWindowsTest.AnObservationFileHeldByAnotherProgramCreatesNothing. None for
  # the read-only folder.
  CliMarkTest.UnreadableObservationFileCreatesNothing
  CliFaultsTest.ReadOnlyOutputFolderFailsAndCreatesNothing
  # Runs the two instances through /bin/sh. Twin:
  # CliWindowsTest.SecondInstanceOnTheSameFilesAtTheSameTime.
  CliFaultsTest.SecondInstanceOnTheSameFilesAtTheSameTime
  # Symbolic links need a privilege on Windows that the test user lacks. Twin for the
  # taken name: PictureFileTest.ATakenNameIsNeverReplacedNorWrittenThrough.
  CliTimelineTest.APictureIsNeverWrittenThroughALinkAndAFailureSaysNothingWasWritten
  # Asserts the table's letters in UTF-8 (LC_ALL=C.UTF-8); Windows writes them in the
  # console's code page. Twins: TextCodec.EscapedBytesAreShownAsTheirWindows1252Characters
  # (every platform) and TextCodecCodePage1252.DecodesLatin1AndTheEuroSignAndEncodesNoBestFit.
  CliCheckTest.ShowsNamesWrittenInWindows1252WithTheirLetters
  # Names as bytes that are not UTF-8 exist on POSIX systems only (Windows names are
  # UTF-16). No twin.
  CliTimelineTest.AnyNameReachesThePngHelperAsAName)
