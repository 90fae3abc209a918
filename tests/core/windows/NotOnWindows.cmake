# Cases of the core suite that cannot hold on Windows, each with the reason and the
# Windows twin that asserts Windows' behaviour instead. GoogleTest filter patterns, left
# out of the Windows runs.
set(ORVANE_NOT_ON_WINDOWS
  # The C library's locale does not choose the character set on Windows; the process's
  # ANSI code page does, and cannot change while it runs. Twins: TextCodecWindows.*,
  # run in code pages 1252, 932 and 65001 (CodePage*.orvane_core_tests).
  Locales/TextCodecInLocale.*
  TextCodec.ByteEscapesMeanTheSameByteInEveryLocale
  TextCodec.EncodesUtf8WhateverTheLocaleAndReplacesWhatIsNoCharacter
  # UTF-8 is the character set only in a process of code page 65001, and a character
  # above U+FFFF is a surrogate pair there. Twin:
  # TextCodecCodePage65001.Utf8CharactersAboveFFFFArePairsAndBrokenBytesEscapes.
  TextCodecUtf8.*
  # No Windows code page is the C locale's ASCII. Twin:
  # TextCodecCodePage1252.DecodesLatin1AndTheEuroSignAndEncodesNoBestFit.
  TextCodecAscii.*
  # Run in their own code page passes (CodePage932.orvane_core_tests and
  # CodePage65001.orvane_core_tests); the main pass is code page 1252.
  TextCodecCodePage932.*
  TextCodecCodePage65001.*
  # Locales again. Twins: RW5PointReaderWindows.NamesKeepTheirBytesInTheCodePage,
  # RW5PointReaderWindows.ReadsTheRealFieldBookInTheCodePage,
  # DL_ReadFileWindows.OpensFilesWhoseNamesAreInOrOutsideTheCodePage.
  RW5PointReader.NamesKeepTheirBytesInEveryLocale
  RW5PointReader.ReadsARealFieldBook
  DL_ReadFile.OpensAFileWhoseNameIsNotValidText
  # Share mode 0 refuses the resize and the append that these cases make under an
  # advisory lock. Twin: DL_ReadFileWindows.NoOtherProgramCanOpenResizeOrGrowTheFileWhileItIsRead.
  DL_ReadFile.AFileShortenedAfterOpenEndsWhereItsBytesEnd
  DL_ReadFile.AFileThatGrowsWhileReadEndsAtItsLengthAtOpen
  # Windows drops the blanks and dots that end a name, and CR or LF cannot be in one.
  # Twin: DL_ReadFileWindows.OpensThePathAsWindowsReadsIt.
  DL_ReadFile.OpensThePathExactlyAsGiven)
