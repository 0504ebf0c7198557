; The setup program of the Windows release, built by scripts/make-dist:
;   makensis -DRELEASE=release.nsh -DOUT_DIR=folder tondeo.nsi
; release.nsh defines PRODUCT, COMPANY, COPYRIGHT, VERSION, VERSION_QUAD, ICON,
; DESCRIPTION, STAGE (the staged folder) and the macro ReleaseFiles, which
; inserts a given macro once for every file of the release.
;
; Installs for the current user, without administrator rights. Over an
; earlier version it replaces the program files; the player's tondeo.sav
; and tondeo.html are never installed, so they stay. The uninstaller removes
; what was installed, the shortcuts and the uninstall key, and the player's
; files only when asked to.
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

!macro DeleteFile NAME
  Delete "$INSTDIR\${NAME}"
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

Section "${PRODUCT} (required)" SectionGame
  SectionIn RO
  Call RefuseWhileRunning
  ; The shortcuts start the game in this folder (the output folder), where
  ; it opens its archive, save file and log by relative name.
  SetOutPath "$INSTDIR"
  !insertmacro ReleaseFiles InstallFile
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\tondeo.exe" "" "$INSTDIR\tondeo.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tondeo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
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
; earlier install made one.
Function .onInit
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
  !insertmacro ReleaseFiles DeleteFile
  Delete "$INSTDIR\uninstall.exe"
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
