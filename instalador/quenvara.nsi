; The Quenvara installer: for the current user, without an administrator, into
; %LOCALAPPDATA%\Programs\Quenvara, where Listas.lst beside the program stays writable.
;
; Built by scripts/instalador.sh, which defines:
;   VERSAO      the programs' version ("2.0")
;   ORIGEM      the folder `cmake --install` filled (the programs, DLLs, plugins, Listas.lst)
;   ARQUIVOS    an include with the File lines of every installed file but Listas.lst
;   REMOCAO     an include with the Delete and RMDir lines that take them away again
;   SAIDA       the installer's file
;
; Installing over an earlier version keeps the user's Listas.lst and adds to it the shipped
; lists' entries it lacks (quenvara-cli listas mesclar, under the lists' lock). The uninstaller
; leaves Listas.lst unless the user asks.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUTO "Quenvara"
!define CHAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenvara"
!define PROGID "Quenvara.ArquivoVendas"

Name "${PRODUTO} ${VERSAO}"
OutFile "${SAIDA}"
InstallDir "$LOCALAPPDATA\Programs\Quenvara"
InstallDirRegKey HKCU "${CHAVE_DESINSTALAR}" "InstallLocation"
BrandingText "${PRODUTO} ${VERSAO}"

VIProductVersion "${VERSAO}.0.0"
VIAddVersionKey /LANG=1046 "ProductName" "${PRODUTO}"
VIAddVersionKey /LANG=1046 "CompanyName" "${PRODUTO}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\quenvara.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${PRODUTO} agora"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "PortugueseBR"

; Waits while the program in $INSTDIR is open (its files cannot be replaced then). Silent, it
; gives up at once.
!macro EsperaProgramaFechado
    ${Do}
        ClearErrors
        ${IfNot} ${FileExists} "$INSTDIR\quenvara.exe"
            ${Break}
        ${EndIf}
        FileOpen $0 "$INSTDIR\quenvara.exe" a
        ${IfNot} ${Errors}
            FileClose $0
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "O ${PRODUTO} está aberto. Feche-o e clique em Repetir." /SD IDCANCEL IDRETRY +2
        Abort "O ${PRODUTO} está aberto: feche-o e execute o instalador de novo."
    ${Loop}
!macroend

Section "${PRODUTO}" SecPrograma
    SectionIn RO
    !insertmacro EsperaProgramaFechado

    ; The Qt plugins of an earlier version go before the new ones come: Qt would load any
    ; plugin it finds in these folders.
    ${If} ${FileExists} "$INSTDIR\quenvara.exe"
        RMDir /r "$INSTDIR\platforms"
        RMDir /r "$INSTDIR\styles"
        RMDir /r "$INSTDIR\imageformats"
    ${EndIf}

    !include "${ARQUIVOS}"

    ; The lists: the shipped ones on a first installation; over an earlier one, the user's,
    ; with the shipped entries they lack added at their ends.
    ${If} ${FileExists} "$INSTDIR\Listas.lst"
        InitPluginsDir
        SetOutPath "$PLUGINSDIR"
        File "${ORIGEM}/Listas.lst"
        SetOutPath "$INSTDIR"
        DetailPrint "Acrescentando às listas as entradas novas desta versão..."
        nsExec::ExecToStack '"$INSTDIR\quenvara-cli.exe" listas mesclar "$PLUGINSDIR\Listas.lst" --listas "$INSTDIR\Listas.lst"'
        Pop $0
        Pop $1
        DetailPrint "$1"
        ${If} $0 != 0
            ; The user's lists could not be read: they are kept aside, never lost, and the
            ; program gets the shipped ones.
            Delete "$INSTDIR\Listas anteriores.lst"
            Rename "$INSTDIR\Listas.lst" "$INSTDIR\Listas anteriores.lst"
            CopyFiles /SILENT "$PLUGINSDIR\Listas.lst" "$INSTDIR\Listas.lst"
            MessageBox MB_OK|MB_ICONEXCLAMATION \
                "Não foi possível juntar as listas desta versão às suas:$\r$\n$1$\r$\nAs suas listas foram guardadas em $\"Listas anteriores.lst$\", na pasta do programa, e as listas desta versão foram instaladas." /SD IDOK
        ${EndIf}
        Delete "$PLUGINSDIR\Listas.lst"
    ${Else}
        SetOutPath "$INSTDIR"
        File "${ORIGEM}/Listas.lst"
    ${EndIf}

    WriteUninstaller "$INSTDIR\Desinstalar.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUTO}.lnk" "$INSTDIR\quenvara.exe"

    ; Among the user's programs ("Aplicativos instalados").
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayName" "${PRODUTO}"
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayVersion" "${VERSAO}"
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "Publisher" "${PRODUTO}"
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\quenvara.exe"
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKCU "${CHAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKCU "${CHAVE_DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKCU "${CHAVE_DESINSTALAR}" "NoRepair" 1

    ; "Abrir com" of a .csv file offers the program, which opens the file it is given; the
    ; program that opens .csv files by default stays the same.
    WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Arquivo de vendas"
    WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\quenvara.exe,0"
    WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quenvara.exe" "%1"'
    WriteRegStr HKCU "Software\Classes\.csv\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKCU "Software\Classes\Applications\quenvara.exe" "FriendlyAppName" "${PRODUTO}"
    WriteRegStr HKCU "Software\Classes\Applications\quenvara.exe\SupportedTypes" ".csv" ""
    WriteRegStr HKCU "Software\Classes\Applications\quenvara.exe\shell\open\command" "" '"$INSTDIR\quenvara.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Atalho na área de trabalho" SecAtalho
    CreateShortCut "$DESKTOP\${PRODUTO}.lnk" "$INSTDIR\quenvara.exe"
SectionEnd

Section "un.${PRODUTO}" SecDesinstalar
    SectionIn RO
    !insertmacro EsperaProgramaFechado
    !include "${REMOCAO}"
    Delete "$INSTDIR\Desinstalar.exe"
    Delete "$SMPROGRAMS\${PRODUTO}.lnk"
    Delete "$DESKTOP\${PRODUTO}.lnk"
    DeleteRegKey HKCU "${CHAVE_DESINSTALAR}"
    DeleteRegKey HKCU "Software\Classes\${PROGID}"
    DeleteRegValue HKCU "Software\Classes\.csv\OpenWithProgids" "${PROGID}"
    DeleteRegKey HKCU "Software\Classes\Applications\quenvara.exe"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "un.Apagar também as listas (Listas.lst), com o que foi incluído nelas" SecListas
    Delete "$INSTDIR\Listas.lst"
    Delete "$INSTDIR\Listas anteriores.lst"
SectionEnd

; Last: the folder goes only when nothing is left in it (the lists, when they stay, keep it).
Section "-un.Pasta"
    RMDir "$INSTDIR"
SectionEnd
