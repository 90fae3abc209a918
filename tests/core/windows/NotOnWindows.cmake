# Cases of the core suite that cannot hold on Windows, each with the reason and the
# Windows twin that asserts Windows' behaviour instead. CTest lists them as not run.
set_tests_properties(
  # The C library's locale does not choose the character set on Windows; the process's
  # ANSI code page does, and cannot change while it runs. Twins: TextCodecWindows.*,
  # run in code pages 1252, 932 and 65001 (CodePage*.orvane_core_tests).
  [=[Locales/TextCodecInLocale.EverySingleByteRoundTripsAndHighBytesAreEscaped/C  # GetParam() = "C"]=]
  [=[Locales/TextCodecInLocale.EverySingleByteRoundTripsAndHighBytesAreEscaped/Utf8  # GetParam() = "C.UTF-8"]=]
  [=[Locales/TextCodecInLocale.EveryPairOfBytesRoundTrips/C  # GetParam() = "C"]=]
  [=[Locales/TextCodecInLocale.EveryPairOfBytesRoundTrips/Utf8  # GetParam() = "C.UTF-8"]=]
  [=[Locales/TextCodecInLocale.AwkwardSequencesRoundTrip/C  # GetParam() = "C"]=]
  [=[Locales/TextCodecInLocale.AwkwardSequencesRoundTrip/Utf8  # GetParam() = "C.UTF-8"]=]
  TextCodec.ByteEscapesMeanTheSameByteInEveryLocale
  # UTF-8 is the character set only in a process of code page 65001, and a character
  # above U+FFFF is a surrogate pair there. Twin:
  # TextCodecCodePage65001.Utf8CharactersAboveFFFFArePairsAndBrokenBytesEscapes.
  TextCodecUtf8.DecodesValidCharactersAndEscapesEachInvalidByte
  TextCodecUtf8.EncodesCharactersAsUtf8AndTheUnencodableAsQuestionMarks
  # No Windows code page is the C locale's ASCII. Twin:
  # TextCodecCodePage1252.DecodesLatin1AndTheEuroSignAndEncodesNoBestFit.
  TextCodecAscii.EscapesEveryHighByteAndEncodesOtherCharactersAsQuestionMarks
  # Run in their own code page passes (CodePage932.orvane_core_tests and
  # CodePage65001.orvane_core_tests); this pass is code page 1252.
  TextCodecCodePage932.DoubleByteCharactersDecodeAndBrokenOnesAreEscaped
  TextCodecCodePage65001.Utf8CharactersAboveFFFFArePairsAndBrokenBytesEscapes
  # Locales again. Twins: RW5PointReaderWindows.NamesKeepTheirBytesInTheCodePage,
  # RW5PointReaderWindows.ReadsTheRealFieldBookInTheCodePage,
  # DL_ReadFileWindows.OpensFilesWhoseNamesAreInOrOutsideTheCodePage.
  RW5PointReader.NamesKeepTheirBytesInEveryLocale
  RW5PointReader.ReadsARealFieldBook
  DL_ReadFile.OpensAFileWhoseNameIsNotValidText
  # Share mode 0 refuses the resize that this case makes under an advisory lock. Twin:
  # DL_ReadFileWindows.NoOtherProgramCanOpenOrResizeTheFileWhileItIsRead.
  DL_ReadFile.AFileShortenedAfterOpenEndsWhereItsBytesEnd
  PROPERTIES DISABLED TRUE)
