/*
 * Handles the command line by two routes: PedeVersao scans the raw argv and MostraVersao prints
 * through plain system calls, while ArquivoDosArgumentos works on Qt's argument list. The path it
 * yields fits AbreAoFimDaAbertura, which ties the opening of that file to the end of the splash
 * dialog.
 */
#include "app/ArgumentosPrograma.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/JanelaPrincipal.h"
#include "app/TelaAbertura.h"
#include "desktop/GuardaErros.h"
#include "desktop/TextoQt.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quenvara {

bool PedeVersao(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return true;
    }
    return false;
}

void MostraVersao(const char* versao) {
    const std::string linha = std::string("quenvara ") + versao + "\n";
#ifdef _WIN32
    // A windowed program has no console of its own: its output is either redirected, or goes
    // to the console of the prompt that started it, when there is one.
    HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
    // Set when the handle was opened here by CreateFileW; a handle from GetStdHandle belongs to
    // the process and is left open.
    bool propria = false;
    if ((saida == nullptr || saida == INVALID_HANDLE_VALUE) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        saida = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
        propria = true;
    }
    DWORD escritos = 0;
    // False when there is no usable handle or the write fails; either case leads to the message
    // box.
    const bool escrito =
        saida != nullptr && saida != INVALID_HANDLE_VALUE &&
        WriteFile(saida, linha.data(), static_cast<DWORD>(linha.size()), &escritos, nullptr);
    if (propria && saida != INVALID_HANDLE_VALUE) CloseHandle(saida);
    if (!escrito) {
        // Drops the final newline and widens byte by byte, which is right only while the version
        // text is ASCII.
        const std::wstring texto(linha.begin(), linha.end() - 1);
        MessageBoxW(nullptr, texto.c_str(), L"Quenvara", MB_OK | MB_ICONINFORMATION);
    }
#else
    std::fputs(linha.c_str(), stdout);
    std::fflush(stdout);
#endif
}

std::optional<std::filesystem::path> ArquivoDosArgumentos(const QStringList& argumentos) {
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        // With "-x dados.csv" the result is dados.csv. A file whose name begins with a dash has to
        // be given with a path, as "./-a.csv".
        if (argumento.isEmpty() || argumento.startsWith(QLatin1Char('-'))) continue;
        return CaminhoDeQ(QFileInfo(argumento).absoluteFilePath());
    }
    return std::nullopt;
}

void AbreAoFimDaAbertura(TelaAbertura& abertura, JanelaPrincipal& principal,
                         const std::filesystem::path& arquivo) {
    // The main window is the context object, so the connection goes when it is destroyed. The path
    // is captured by value because the caller's reference may be gone by then.
    QObject::connect(
        &abertura, &QDialog::finished, &principal,
        [&principal, arquivo] {
            // After the splash's own modal loop has ended.
            QTimer::singleShot(0, &principal, [&principal, arquivo] {
                ProtegeErros(&principal, [&] { principal.AbreArquivo(arquivo); });
            });
        },
        Qt::SingleShotConnection);
}

}  // namespace quenvara
