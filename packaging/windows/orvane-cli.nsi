; The setup program of orvane-cli for 64-bit Windows (makensis from Debian's nsis).
;   makensis -DVERSION=1.0.0.1 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> orvane-cli.nsi
; Silent install: setup.exe /S [/D=C:\folder]
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

Name "Orvane ${VERSION}"
OutFile "${OUTFILE}"
Icon "${STAGE}\orvane.ico"
UninstallIcon "${STAGE}\orvane.ico"
InstallDir "$PROGRAMFILES64\Orvane"
RequestExecutionLevel admin
ShowInstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Orvane"
VIAddVersionKey /LANG=1033 "FileDescription" "Orvane setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "orvane-cli"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "${STAGE}\orvane-cli.exe"
  File "${STAGE}\README.txt"
!if /FileExists "${STAGE}\LICENSE.txt"
  File "${STAGE}\LICENSE.txt"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Orvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvane-cli.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
SectionEnd

Section "Uninstall"
  SetRegView 64
  Delete "$INSTDIR\orvane-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
