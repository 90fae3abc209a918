# Cases of the rinex suite that cannot hold on Windows, each with the reason and the
# Windows twin that asserts Windows' behaviour instead. CTest lists them as not run.
set_tests_properties(
  # Windows adds no second separator after a folder that ends in one. Twin:
  # OutputPathWindows.AFolderEndingInASeparatorTakesNoSecondOne.
  OutputPathTest.FolderEndingInTheSeparatorGetsASecondOne
  # std::filesystem cannot make symbolic links on Windows (libstdc++), Windows needs a
  # privilege for them, and wine reports a link to nothing as no name at all, where
  # Windows gives the link's own attributes. No twin under wine.
  [=[Names/OutputPathTest.IsTheFirstFreeNumber/link to nothing in the way]=]
  [=[Names/OutputPathTest.IsTheFirstFreeNumber/files, folder and link in the way]=]
  # Windows names ignore case: the other case is the same name. Twin:
  # OutputPathWindows.ANameInAnotherCaseIsTaken.
  [=[Names/OutputPathTest.IsTheFirstFreeNumber/other case is another name]=]
  # The C library's locale does not choose the character set on Windows. Twins:
  # ObsRecordsWindows.NameBytesComeBackUnchangedInTheMarkerName,
  # ObsRecordsWindows.ToAnsiEncodesInTheCodePage.
  NewSiteOccupationEventTest.NameBytesThatAreNoTextComeBackUnchanged
  ToAnsiTest.EncodesInTheLocaleCharacterSet
  # Locales again; no twin: in code page 1252 every byte is a character, so the columns
  # of the text view are the byte columns (as in the C locale case).
  HeaderPassTest.LabelColumnsAreCharactersOfTheTextView
  IsEpochPieceTest.CountsColumnsInCharactersOfTheLocale
  PROPERTIES DISABLED TRUE)
