; The Windows installer of Horalog, built by scripts/windows/package with makensis:
;   VERSION   the program's version ("2.0"), VERSION4 in four numbers ("2.0.0.0")
;   OUTFILE   where the installer goes (HoralogSetup-<version>-x64.exe)
;   FILES     the generated list of the files it installs (SetOutPath/File lines)
;   REMOVE    the generated list of what the uninstaller removes (Delete/RMDir lines)
;   SIZE_KB   the installed size, for Apps & Features
;   LICENSE   the licence text shown before installing
;   MAIN      the program the Start menu starts (horalog.exe)
;
; One copy for the whole machine in Program Files (administrators install it, every user runs
; it), so the uninstaller is registered under HKLM. Each user's data stays in that user's
; %APPDATA%\Brannoc\Horalog and the settings in HKCU\Software\Brannoc\Horalog: the uninstaller
; leaves both, as it leaves any file it did not install.
;
; Silent use: HoralogSetup-<version>-x64.exe /S [/AUTOSTART] [/D=C:\Other\Folder]
;             "C:\Program Files\Horalog\uninstall.exe" /S

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!ifndef MAIN
  !define MAIN "horalog.exe"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Horalog"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Horalog ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Horalog"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Horalog ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Horalog"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Horalog ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "Brannoc"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
; The language chosen at the start is kept for the uninstaller in the uninstall key, which the
; uninstaller removes.
!define MUI_LANGDLL_REGISTRY_ROOT "HKLM"
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The languages Horalog speaks.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString SecProgramName ${LANG_ENGLISH} "Horalog"
LangString SecProgramName ${LANG_GERMAN} "Horalog"
LangString SecProgramName ${LANG_FRENCH} "Horalog"
LangString SecProgramText ${LANG_ENGLISH} "The time tracker, the quick demo, horalog-report and lngtool, with a Start-menu entry."
LangString SecProgramText ${LANG_GERMAN} "Zeiterfassung, Kurzvorführung, horalog-report und lngtool, mit Eintrag im Startmenü."
LangString SecProgramText ${LANG_FRENCH} "Le suivi du temps, la démonstration, horalog-report et lngtool, avec une entrée au menu Démarrer."
LangString SecAutostartName ${LANG_ENGLISH} "Start Horalog automatically"
LangString SecAutostartName ${LANG_GERMAN} "Horalog automatisch starten"
LangString SecAutostartName ${LANG_FRENCH} "Démarrer Horalog automatiquement"
LangString SecAutostartText ${LANG_ENGLISH} "Starts Horalog when you log in; Horalog's options turn it off again."
LangString SecAutostartText ${LANG_GERMAN} "Startet Horalog bei der Anmeldung; Horalogs Optionen schalten es wieder ab."
LangString SecAutostartText ${LANG_FRENCH} "Démarre Horalog à l'ouverture de session ; les options de Horalog le désactivent."

LangString InUse ${LANG_ENGLISH} "Horalog is running from $INSTDIR. Close it (Close in its tray menu) and choose Retry."
LangString InUse ${LANG_GERMAN} "Horalog läuft aus $INSTDIR. Beenden Sie es (Beenden im Menü seines Symbols im Infobereich) und wählen Sie Wiederholen."
LangString InUse ${LANG_FRENCH} "Horalog fonctionne depuis $INSTDIR. Quittez-le (Quitter dans le menu de son icône de la zone de notification) puis choisissez Réessayer."

; A program of the copy in $INSTDIR that runs: Windows does not let its files be replaced or
; removed, so neither the installer nor the uninstaller goes on while one runs (a silent one
; ends with status 2). A running program's file cannot be opened for writing.
!macro _InUse NAME
  ${If} ${FileExists} "$INSTDIR\bin\${NAME}"
    ClearErrors
    FileOpen $R0 "$INSTDIR\bin\${NAME}" a
    ${If} ${Errors}
      StrCpy $R1 "${NAME}"
    ${Else}
      FileClose $R0
    ${EndIf}
  ${EndIf}
!macroend
!macro NOT_RUNNING UN
Function ${UN}NotRunning
  retry:
  StrCpy $R1 ""
  !insertmacro _InUse horalog.exe
  !insertmacro _InUse hg2demo.exe
  !insertmacro _InUse horalog-report.exe
  !insertmacro _InUse lngtool.exe
  ${If} $R1 != ""
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
    Abort "$(InUse)"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro NOT_RUNNING ""
!insertmacro NOT_RUNNING "un."

Section "!$(SecProgramName)" SecProgram
  SectionIn RO
  SetShellVarContext all
  Call NotRunning
  ; Over an earlier install its own uninstaller first removes the files it made (this version
  ; may ship others), in place, keeping "start with Windows" as the user had it.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /UPGRADE _?=$INSTDIR'
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Started from the program's own folder, as a double click there does.
  SetOutPath "$INSTDIR\bin"
  CreateShortcut "$SMPROGRAMS\Horalog.lnk" "$INSTDIR\bin\${MAIN}" "" "$INSTDIR\bin\${MAIN}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Horalog"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Brannoc"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\${MAIN},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The value Horalog's own option "Start Horalog automatically" writes and reads, for the user
; who installs: a value under HKLM would start it for everyone, and that option could neither
; show it nor turn it off.
Section /o "$(SecAutostartName)" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Horalog" '"$INSTDIR\bin\${MAIN}"'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(SecProgramText)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostart} $(SecAutostartText)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

LangString NeedsAdmin ${LANG_ENGLISH} "Installing Horalog for all users of this computer needs an administrator. Without one, unpack the zip of Horalog into a folder of your own and start horalog.exe there."
LangString NeedsAdmin ${LANG_GERMAN} "Horalog für alle Benutzer dieses Computers zu installieren, braucht einen Administrator. Ohne ihn entpacken Sie das Zip von Horalog in einen eigenen Ordner und starten dort horalog.exe."
LangString NeedsAdmin ${LANG_FRENCH} "Installer Horalog pour tous les utilisateurs de cet ordinateur demande un administrateur. Sans lui, décompressez le zip de Horalog dans un dossier à vous et lancez-y horalog.exe."

Function .onInit
  SetRegView 64
  ; Without UAC a user who is no administrator gets no elevation, and could write neither
  ; Program Files nor HKLM.
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
    SetErrorLevel 5  ; ERROR_ACCESS_DENIED
    Quit
  ${EndIf}
  ; /AUTOSTART chooses "start with Windows" without the pages (a silent install).
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  Call un.NotRunning
  ; The files it installed, one by one, and the folders when they are empty: whatever else is
  ; there (data a program kept in its folder) stays, with the folders that hold it.
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Horalog.lnk"

  ; /UPGRADE: the installer of another version makes way for itself; the rest stays.
  ${un.GetParameters} $1
  ClearErrors
  ${un.GetOptions} $1 "/UPGRADE" $2
  ${If} ${Errors}
    ; "Start with Windows" of this copy, whether the installer or the program wrote it; a
    ; value that starts another copy (a portable one) stays.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Horalog"
    ${If} $0 == '"$INSTDIR\bin\${MAIN}"'
      DeleteRegValue HKCU "${RUN_KEY}" "Horalog"
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
