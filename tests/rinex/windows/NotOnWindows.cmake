# Cases of the rinex suite that cannot hold on Windows, each with the reason and the
# Windows twin that asserts Windows' behaviour instead. GoogleTest filter patterns, left
# out of the Windows runs.
set(ORVANE_NOT_ON_WINDOWS
  # std::filesystem cannot make symbolic links on Windows (libstdc++) and Windows needs a
  # privilege for them. Twins: DL_ReadFileWindows.ASymbolicLinkNeedsAPrivilegeAndADanglingOneOpensNothing;
  # for the swapped link, WriterFaultsWindows.TheInputFolderCannotBeMovedWhileTheCopyIsMade.
  Names/OutputPathTest.IsTheFirstFreeNumber/LinkToNothingInTheWay
  Names/OutputPathTest.IsTheFirstFreeNumber/FilesFolderAndLinkInTheWay
  WriterFaultsTest.LinkSwappedAfterTheInputIsOpenedCannotMoveTheOutput
  # Windows names ignore case: the other case is the same name. Twin:
  # PublishedOutputWindows.ANameTakenInAnotherCaseIsPassedOver.
  Names/OutputPathTest.IsTheFirstFreeNumber/OtherCaseIsAnotherName
  # The C library's locale does not choose the character set on Windows. Twins:
  # ObsRecordsWindows.NameBytesComeBackUnchangedInTheMarkerName,
  # ObsRecordsWindows.ToAnsiEncodesInTheCodePage,
  # OccupationsCsvWindows.NamesAreUtf8WhateverTheCodePage.
  NewSiteOccupationEventTest.NameBytesThatAreNoTextComeBackUnchanged
  OccupationsCsv.NamesAreUtf8WhateverTheLocale
  # Locales again; no twin: in code page 1252 every byte is a character, so the columns
  # of the text view are the byte columns (as in the C locale case).
  HeaderPassTest.LabelColumnsAreCharactersOfTheTextView
  IsEpochPieceTest.CountsColumnsInCharactersOfTheLocale
  Rinex3EpochLineTest.CountsColumnsInCharactersOfTheLocale
  # Share mode 0 refuses the append. Twin:
  # HostileInputWindows.NoProgramCanAppendToTheInputWhileTheCopyIsMade.
  HostileInputTest.AnInputThatGrowsWhileReadIsCopiedToItsLengthAtOpen
  CompressedGrowth.AGzipFileIsReadToItsLengthAtOpening
  # Windows drops the blanks that end a name, and CR or LF cannot be in one. Twin:
  # HostileInputWindows.TheNameIsUsedAsWindowsReadsIt.
  HostileInputTest.TheNameIsUsedExactlyAsGiven)
