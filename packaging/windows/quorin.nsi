; SPDX-License-Identifier: MIT
; The Windows installer: quorin.exe and quorin-gen.exe for the current user, without administrator
; rights, a Start-menu entry, quorin-gen.exe on the user's PATH if chosen (/PATH when silent), and an
; uninstaller that removes every file and setting it put there.
; makensis -DVERSION=x.y.z -DPROGRAMS=folder-with-the-exes -DLICENSE=LICENSE -DICON=quorin.ico
;          -DOUTFILE=setup.exe quorin.nsi
; A 64-bit installer for 64-bit programs; it also runs where no 32-bit Windows layer is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include StrFunc.nsh
!include WinMessages.nsh
${StrLoc}
${UnStrRep}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorin"

Name "Quorin"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Quorin"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quorin"
VIAddVersionKey "FileDescription" "Quorin installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorin.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Quorin" SecMain
    SectionIn RO
    ; A new user's Programs folder may not exist yet; the uninstaller removes it again if it made it.
    ${IfNot} ${FileExists} "$LOCALAPPDATA\Programs\*.*"
    ${AndIf} "$INSTDIR" == "$LOCALAPPDATA\Programs\Quorin"
        StrCpy $R9 1
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "${PROGRAMS}\quorin.exe"
    File "${PROGRAMS}\quorin-gen.exe"
    File /oname=LICENSE.txt "${LICENSE}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Quorin.lnk" "$INSTDIR\quorin.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorin.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    ${If} $R9 == 1
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeProgramsFolder" 1
    ${EndIf}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "quorin-gen.exe on PATH" SecPath
    ReadRegStr $0 HKCU "Environment" "Path"
    ${StrLoc} $1 "$0;" "$INSTDIR;" ">"
    ${If} $1 == ""
        ${If} $0 == ""
            WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
        ${Else}
            WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
        ${EndIf}
        ; The uninstaller takes out only what was put in.
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedToPath" 1
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
    ${EndIf}
SectionEnd

LangString DESC_Main ${LANG_ENGLISH} "The window, quorin.exe, and the command-line filter, quorin-gen.exe."
LangString DESC_Path ${LANG_ENGLISH} "Adds the folder to your PATH, so that a command prompt finds quorin-gen."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} $(DESC_Main)
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} $(DESC_Path)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/PATH" $R1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecPath} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 == 1
        ReadRegStr $1 HKCU "Environment" "Path"
        ${If} $1 == "$INSTDIR"
            DeleteRegValue HKCU "Environment" "Path"
        ${Else}
            ${UnStrRep} $1 "$1;" "$INSTDIR;" ""
            StrCpy $1 $1 -1
            WriteRegExpandStr HKCU "Environment" "Path" "$1"
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=500
    ${EndIf}
    Delete "$SMPROGRAMS\Quorin.lnk"
    Delete "$INSTDIR\quorin.exe"
    Delete "$INSTDIR\quorin-gen.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "MadeProgramsFolder"
    ${If} $0 == 1
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The list of uninstall entries, if this one was its first.
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd
