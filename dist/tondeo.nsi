; The setup program of the Windows release, built by scripts/make-dist:
;   makensis -DRELEASE=release.nsh -DOUT_DIR=folder tondeo.nsi
; release.nsh defines PRODUCT, COMPANY, COPYRIGHT, VERSION, VERSION_QUAD, ICON,
; DESCRIPTION, STAGE (the staged folder) and the macro ReleaseFiles, which
; inserts a given macro once for every file of the release.
;
; Installs for the current user, without administrator rights, into a
; folder of the game's own: one that is empty, new, or holds an earlier
; install. A chosen folder that holds other files gets a Tondeo folder of
; its own inside (the page says so), or is refused when that one holds
; other files too; a silent setup refuses such a folder with exit code
; FOLDER_REFUSED instead. The setup keeps the names of the files it wrote in
; FILE_LIST; over an earlier version it removes the files of the earlier
; list that this release no longer has and replaces the others; the
; player's tondeo.sav and tondeo.html are never installed, so they stay.
; The uninstaller removes the files of the list and nothing else, the
; shortcuts and the uninstall key, and the player's files only when asked
; to; the folder goes when nothing else is left in it.
;
; Switches besides /S (silent) and /D=FOLDER: /DESKTOP makes the desktop
; shortcut; the uninstaller's /PURGE also removes tondeo.sav and tondeo.html.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "${RELEASE}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "${PRODUCT}.lnk"
; The exit code of a setup or uninstall that refused to run.
!define REFUSED 2
; The exit code of a silent setup whose folder is not the game's own.
!define FOLDER_REFUSED 3
; The names of the files the setup wrote, one a line, in the install folder.
!define FILE_LIST "installed-files.txt"
!define UNINSTALLER "uninstall.exe"
!define SETUP_FILE "tondeo-setup.exe"

Name "${PRODUCT}"
OutFile "${OUT_DIR}/${SETUP_FILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "${DESCRIPTION}$\r$\n$\r$\nSetup installs ${PRODUCT} ${VERSION} for you alone; it needs no administrator rights. Over an earlier version it replaces the program and keeps your high scores.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "${SETUP_FILE}"

!macro InstallFile NAME
  File "${STAGE}/${NAME}"
!macroend

; A file of the release that exists but cannot be opened for writing is in
; use: the running game maps its program and libraries. Leaves its name in $1.
!macro CheckFileFree NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    ClearErrors
    FileOpen $0 "$INSTDIR\${NAME}" a
    ${If} ${Errors}
      StrCpy $1 "${NAME}"
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
!macroend

; Waits for the player to close the game, or ends the program with the
; exit code REFUSED (at once when silent).
!macro RefuseWhileRunning PREFIX
Function ${PREFIX}RefuseWhileRunning
  ${Do}
    StrCpy $1 ""
    !insertmacro ReleaseFiles CheckFileFree
    ${If} $1 == ""
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running: $INSTDIR\$1 is in use.$\r$\n$\r$\nClose the game, then click Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${REFUSED}
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

; $1 = 1 when $0 is a plain name of a file in the folder itself (no folder
; part, no drive), so a list that was changed cannot reach outside it.
!macro PlainNameCheck PREFIX
Function ${PREFIX}IsPlainName
  StrCpy $1 ""
  StrCmp $0 "" done
  StrCmp $0 "." done
  StrCmp $0 ".." done
  StrCpy $2 0
  next:
    StrCpy $3 $0 1 $2
    StrCmp $3 "" plain
    StrCmp $3 "\" done
    StrCmp $3 "/" done
    StrCmp $3 ":" done
    IntOp $2 $2 + 1
    Goto next
  plain:
    StrCpy $1 1
  done:
FunctionEnd

; $0 without the line end FileRead leaves on it.
Function ${PREFIX}TrimLine
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 != "$\r"
    ${AndIf} $1 != "$\n"
      Return
    ${EndIf}
    StrCpy $0 $0 -1
  ${Loop}
FunctionEnd
!macroend
!insertmacro PlainNameCheck ""
!insertmacro PlainNameCheck "un."

; Calls FUNCTION with each plain name of the file list in $0 (the list of
; an earlier setup when the setup runs, its own when the uninstaller does).
!macro ForEachListedFile FUNCTION PREFIX
  ClearErrors
  FileOpen $5 "$INSTDIR\${FILE_LIST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $5 $0
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      Call ${PREFIX}TrimLine
      Call ${PREFIX}IsPlainName
      ${If} $1 == 1
        Call ${FUNCTION}
      ${EndIf}
    ${Loop}
    FileClose $5
  ${EndIf}
!macroend

; $2 = 1 when $0 names a file of this release.
!macro MatchReleaseFile NAME
  ${If} $0 == "${NAME}"
    StrCpy $2 1
  ${EndIf}
!macroend
Function IsReleaseFile
  StrCpy $2 ""
  !insertmacro ReleaseFiles MatchReleaseFile
  !insertmacro MatchReleaseFile "${UNINSTALLER}"
FunctionEnd

; A file of the earlier list that this release no longer has goes.
Function RemoveIfDropped
  Call IsReleaseFile
  ${If} $2 == ""
    Delete "$INSTDIR\$0"
  ${EndIf}
FunctionEnd

Function un.RemoveListed
  Delete "$INSTDIR\$0"
FunctionEnd

!macro ListFile NAME
  FileWrite $5 "${NAME}$\r$\n"
!macroend
Function WriteFileList
  FileOpen $5 "$INSTDIR\${FILE_LIST}" w
  !insertmacro ReleaseFiles ListFile
  !insertmacro ListFile "${UNINSTALLER}"
  FileClose $5
FunctionEnd

; $1 = 1 when the folder $0 is the game's own: it does not exist, it is
; empty, or it holds an install: the file list of a setup, or (a release
; before the list) tondeo.exe and the uninstaller where the uninstall key
; says the game is.
Function IsOwnFolder
  StrCpy $1 1
  ${If} ${FileExists} "$0\${FILE_LIST}"
    Return
  ${EndIf}
  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 == $0
  ${AndIf} ${FileExists} "$0\tondeo.exe"
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    Return
  ${EndIf}
  ClearErrors
  FindFirst $2 $3 "$0\*.*"
  ${DoUntil} ${Errors}
    ${If} $3 != "."
    ${AndIf} $3 != ".."
    ${AndIf} $3 != ""
      StrCpy $1 ""
      ${Break}
    ${EndIf}
    FindNext $2 $3
  ${Loop}
  FindClose $2
FunctionEnd

; $R0 = the folder to install into: $INSTDIR when it is the game's own,
; else its Tondeo folder when that one is, else "".
Function OwnFolder
  StrCpy $0 $INSTDIR "" -1
  ${If} $0 == "\"
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
  StrCpy $0 $INSTDIR
  Call IsOwnFolder
  StrCpy $R0 $INSTDIR
  ${If} $1 == 1
    Return
  ${EndIf}
  StrCpy $0 "$INSTDIR\${PRODUCT}"
  Call IsOwnFolder
  StrCpy $R0 $0
  ${If} $1 != 1
    StrCpy $R0 ""
  ${EndIf}
FunctionEnd

; The folder page takes only a folder of the game's own.
Function DirectoryLeave
  Call OwnFolder
  ${If} $R0 == $INSTDIR
    Return
  ${EndIf}
  ${If} $R0 == ""
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR holds files that are not ${PRODUCT}'s, and so does $INSTDIR\${PRODUCT}.$\r$\n$\r$\nSetup installs ${PRODUCT} only into a folder of its own: choose an empty folder, or the folder of an earlier ${PRODUCT}."
    Abort
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$INSTDIR holds files that are not ${PRODUCT}'s, so Setup installs ${PRODUCT} into a folder of its own in it:$\r$\n$\r$\n$R0" IDOK own
  Abort
  own:
  ; The page takes the folder from its text field when it leaves, so the
  ; field shows the folder of the game's own too.
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 1019
  SendMessage $0 ${WM_SETTEXT} 0 "STR:$R0"
  StrCpy $INSTDIR $R0
FunctionEnd

Section "${PRODUCT} (required)" SectionGame
  SectionIn RO
  Call RefuseWhileRunning
  ; The shortcuts start the game in this folder (the output folder), where
  ; it opens its archive, save file and log by relative name.
  SetOutPath "$INSTDIR"
  !insertmacro ForEachListedFile RemoveIfDropped ""
  !insertmacro ReleaseFiles InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  Call WriteFileList
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\tondeo.exe" "" "$INSTDIR\tondeo.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tondeo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Unticked on an upgrade, the desktop shortcut of the earlier install goes.
Section /o "Desktop shortcut" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\tondeo.exe" "" "$INSTDIR\tondeo.exe" 0
SectionEnd

Section "-DropDesktop"
  ${IfNot} ${SectionIsSelected} ${SectionDesktop}
    Delete "$DESKTOP\${SHORTCUT}"
  ${EndIf}
SectionEnd

; The desktop shortcut is ticked when asked for with /DESKTOP or when an
; earlier install made one. A silent setup does not guess another folder.
Function .onInit
  ${If} ${Silent}
    Call OwnFolder
    ${If} $R0 != $INSTDIR
      SetErrorLevel ${FOLDER_REFUSED}
      Quit
    ${EndIf}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$DESKTOP\${SHORTCUT}"
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

Function StartGame
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\tondeo.exe"'
FunctionEnd

Section "un.${PRODUCT}" SectionUnGame
  SectionIn RO
  !insertmacro ForEachListedFile un.RemoveListed "un."
  Delete "$INSTDIR\${FILE_LIST}"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Your high scores and the log" SectionUnPlayerFiles
  Delete "$INSTDIR\tondeo.sav"
  Delete "$INSTDIR\tondeo.html"
SectionEnd

; The folder goes only when nothing of the player's is left in it.
Section "-un.Folder"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  Call un.RefuseWhileRunning
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PURGE" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionUnPlayerFiles}
  ${EndIf}
FunctionEnd

LangString DESC_Game ${LANG_ENGLISH} "The game, its libraries, its pictures and sounds, and a Start menu shortcut."
LangString DESC_Desktop ${LANG_ENGLISH} "A shortcut to the game on your desktop."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionGame} $(DESC_Game)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} $(DESC_Desktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END
