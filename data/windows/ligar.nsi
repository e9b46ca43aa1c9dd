; The installer for Windows: per user, no administrator. The programs go to
; the user's own programs folder, with a Start menu entry and an uninstaller
; that takes away what it put there and leaves the championships, which are
; the user's (Documents\Ligar).
; makensis -DVERSIONE=4.3 -DSORGENTE=folder -DICONA=ligar.ico -DUSCITA=installer.exe ligar.nsi
; The programs are 64-bit, and so is the installer: it needs no 32-bit
; layer of the system (which Wine may lack) to run.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!ifndef VERSIONE | SORGENTE | ICONA | USCITA
  !error "VERSIONE, SORGENTE, ICONA and USCITA are to be given with -D"
!endif

!define CHIAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ligar"

Name "Ligar ${VERSIONE}"
OutFile "${USCITA}"
InstallDir "$LOCALAPPDATA\Programs\Ligar"
InstallDirRegKey HKCU "Software\Ligar" "Cartella"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Ligar ${VERSIONE}"

!define MUI_ICON "${ICONA}"
!define MUI_UNICON "${ICONA}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ligar.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Ligar"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSIONE}.0.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "Ligar"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di Ligar"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSIONE}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSIONE}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Gli sviluppatori di Ligar"

Section "Ligar"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${SORGENTE}\ligar.exe"
  File "${SORGENTE}\ligar-esporta.exe"
  File "${SORGENTE}\ligar-calendario.exe"
  File "${SORGENTE}\guidax.dat"
  File "${SORGENTE}\LEGGIMI.txt"
  SetOutPath "$INSTDIR\esempio"
  File "${SORGENTE}\esempio\esempio.rsl"
  File "${SORGENTE}\esempio\esempio.cal"
  File "${SORGENTE}\esempio\esempio.rec"
  SetOutPath "$INSTDIR\licenze"
  File "${SORGENTE}\licenze\*.*"

  ; The program starts in the user's folder of championships by itself, so
  ; the entry needs no working folder of its own.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\Ligar"
  CreateShortcut "$SMPROGRAMS\Ligar\Ligar.lnk" "$INSTDIR\ligar.exe" "" "$INSTDIR\ligar.exe" 0
  CreateShortcut "$SMPROGRAMS\Ligar\Disinstalla Ligar.lnk" "$INSTDIR\disinstalla.exe"

  WriteUninstaller "$INSTDIR\disinstalla.exe"
  WriteRegStr HKCU "Software\Ligar" "Cartella" "$INSTDIR"
  WriteRegStr HKCU "${CHIAVE}" "DisplayName" "Ligar"
  WriteRegStr HKCU "${CHIAVE}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKCU "${CHIAVE}" "DisplayIcon" "$INSTDIR\ligar.exe"
  WriteRegStr HKCU "${CHIAVE}" "Publisher" "Gli sviluppatori di Ligar"
  WriteRegStr HKCU "${CHIAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHIAVE}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
  WriteRegStr HKCU "${CHIAVE}" "QuietUninstallString" '"$INSTDIR\disinstalla.exe" /S'
  WriteRegDWORD HKCU "${CHIAVE}" "NoModify" 1
  WriteRegDWORD HKCU "${CHIAVE}" "NoRepair" 1
SectionEnd

; Only what the installer put there, by name: a championship the user saved
; beside the program, or any other file, stays, and so does the folder then.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Ligar\Ligar.lnk"
  Delete "$SMPROGRAMS\Ligar\Disinstalla Ligar.lnk"
  RMDir "$SMPROGRAMS\Ligar"
  Delete "$INSTDIR\ligar.exe"
  Delete "$INSTDIR\ligar-esporta.exe"
  Delete "$INSTDIR\ligar-calendario.exe"
  Delete "$INSTDIR\guidax.dat"
  Delete "$INSTDIR\LEGGIMI.txt"
  Delete "$INSTDIR\esempio\esempio.rsl"
  Delete "$INSTDIR\esempio\esempio.cal"
  Delete "$INSTDIR\esempio\esempio.rec"
  RMDir "$INSTDIR\esempio"
  !include "${SORGENTE}\licenze.nsh"
  RMDir "$INSTDIR\licenze"
  Delete "$INSTDIR\disinstalla.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CHIAVE}"
  DeleteRegKey HKCU "Software\Ligar"
SectionEnd
