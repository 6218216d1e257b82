; The Windows installer: TavAmberlow.dll, the factory bank and the read-me into the folder the
; user's hosts scan for VST 2 plug-ins, and an uninstaller registered among the installed programs
; that takes away exactly those files. Built by scripts/package-installer.sh:
;   makensis -DVERSION=1.2.3 -DSTAGE=<folder of the three files> -DOUTFILE=<setup.exe> installer.nsi
;
; It runs with the user's own rights and asks for an administrator's only when the chosen folder
; cannot be written without them. Run elevated, it registers for the whole machine (HKLM, the
; uninstaller in Program Files); run as the user, for that user (HKCU, the uninstaller in the
; user's local application data).
;
; Silent: setup.exe /S [/D=folder] and Uninstall.exe /S. Exit status 5 when the folder or an
; earlier installation for the whole machine needs an administrator's rights.
Unicode true
; A 64-bit installer: Windows itself refuses to start it on a 32-bit system, before any of this
; runs, with its message that the program cannot run on this computer.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include LogicLib.nsh
!include MUI2.nsh

!define PRODUCT "Tav Amberlow"
!define PUBLISHER "Tav Soundlabs"
; The name among the installed programs.
!define DISPLAY_NAME "${PRODUCT} - opto compressor (VST 2, 64-bit)"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TavAmberlow"
!define UNINSTALLER "Uninstall.exe"
; Where the plug-in keeps the memory slots and the editor's preferences, below HKLM or HKCU.
!define SETTINGS_KEY "SOFTWARE\Tav-soundlabs\TAVAM1"
!define ERROR_ACCESS_DENIED 5

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var Elevated
Var UninstallerFolder

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "The plug-in goes into the folder your hosts scan for VST 2 \
    plug-ins. The folder proposed is where an earlier version went, else the one your hosts and \
    other plug-ins' installers share when the system names one."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is installed in $INSTDIR. Let your hosts rescan their \
    VST 2 plug-ins to find it."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Sets Elevated to 1 when this process has an administrator's rights, and chooses where the
; uninstaller and its entry go accordingly.
!macro CHOOSE_CONTEXT un
    Function ${un}ChooseContext
        UserInfo::GetAccountType
        Pop $0
        ${If} $0 == "Admin"
            StrCpy $Elevated 1
            SetShellVarContext all
            StrCpy $UninstallerFolder "$PROGRAMFILES64\Tav-soundlabs\${PRODUCT}"
        ${Else}
            StrCpy $Elevated 0
            SetShellVarContext current
            StrCpy $UninstallerFolder "$LOCALAPPDATA\Tav-soundlabs\${PRODUCT}"
        ${EndIf}
    FunctionEnd
!macroend
!insertmacro CHOOSE_CONTEXT ""
!insertmacro CHOOSE_CONTEXT "un."

Function .onInit
    SetRegView 64
    Call ChooseContext
    ; /D= sets the folder before this runs; otherwise an earlier installation's folder (so an
    ; upgrade replaces it), else the folder the system names for VST 2 plug-ins, else the usual one.
    ${If} $INSTDIR == ""
        ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $INSTDIR == ""
        ReadRegStr $INSTDIR HKLM "SOFTWARE\VST" "VSTPluginsPath"
    ${EndIf}
    ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$COMMONFILES64\VST2"
    ${EndIf}
FunctionEnd

; Sets $0 to 1 when files can be made in $INSTDIR with this process's rights, else 0.
Function FolderWritable
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $1 "$INSTDIR\TavAmberlow-install.tmp" w
    ${If} ${Errors}
        StrCpy $0 0
    ${Else}
        FileClose $1
        Delete "$INSTDIR\TavAmberlow-install.tmp"
        StrCpy $0 1
    ${EndIf}
FunctionEnd

; Leaving the folder page: a folder that needs an administrator's rights starts the installer
; again with them (Windows asks), or lets the user choose another.
Function CheckFolder
    Call FolderWritable
    ${If} $0 == 0
        MessageBox MB_OKCANCEL|MB_ICONINFORMATION "Installing into$\r$\n$INSTDIR$\r$\nneeds an \
            administrator's rights. Choose OK to continue as an administrator, or Cancel to \
            choose another folder." IDOK elevate
        Abort
        elevate:
        ExecShell "runas" "$EXEPATH" "/D=$INSTDIR"
        Quit
    ${EndIf}
FunctionEnd

Section
    SetRegView 64
    Call FolderWritable
    ${If} $0 == 0
        ; Only a silent install gets here: the folder page has checked an interactive one.
        SetErrorLevel ${ERROR_ACCESS_DENIED}
        Quit
    ${EndIf}
    ; An earlier installation for this context goes first, wherever its files are, so that an
    ; upgrade leaves one copy of the plug-in and one entry. _? runs it in place and waits for it.
    ${If} ${FileExists} "$UninstallerFolder\${UNINSTALLER}"
        ExecWait '"$UninstallerFolder\${UNINSTALLER}" /S _?=$UninstallerFolder'
    ${EndIf}

    SetOutPath "$INSTDIR"
    File "${STAGE}\TavAmberlow.dll"
    File "${STAGE}\TavAmberlow-Factory.tvb"
    File "${STAGE}\TavAmberlow-README.txt"

    CreateDirectory "$UninstallerFolder"
    StrCpy $1 "$UninstallerFolder\${UNINSTALLER}"
    WriteUninstaller "$1"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$1,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$1"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$1" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, the plug-in's files as the installer packed them.
    SectionGetSize 0 $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetRegView 64
    Call un.ChooseContext
    ; An installation for the whole machine is removed with an administrator's rights only.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
    ${If} $0 == '"$INSTDIR\${UNINSTALLER}"'
    ${AndIf} $Elevated == 0
        ${If} ${Silent}
            SetErrorLevel ${ERROR_ACCESS_DENIED}
            Quit
        ${EndIf}
        ExecShell "runas" "$EXEPATH" "_?=$INSTDIR"
        Quit
    ${EndIf}
FunctionEnd

Section "-un.Plug-in"
    SetRegView 64
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        Delete "$0\TavAmberlow.dll"
        Delete "$0\TavAmberlow-Factory.tvb"
        Delete "$0\TavAmberlow-README.txt"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    RMDir "$INSTDIR\.."
SectionEnd

Section /o "un.Also my memory slots and editor size"
    SetRegView 64
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "SOFTWARE\Tav-soundlabs"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "SOFTWARE\Tav-soundlabs"
SectionEnd
