// What the desktop program takes on its command line: --version, which prints the version and
// ends, and a record file to open at start (Windows' "Abrir com" starts the program so).
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>

namespace quenvara {

class JanelaPrincipal;
class TelaAbertura;

// True when the arguments ask for the version (before the application object exists: no
// window system is needed for it).
bool PedeVersao(int argc, char** argv);

// Writes "quenvara <versão>" where the user who asked can read it: the program's standard
// output when there is one (a terminal, a redirection), otherwise the console of the command
// prompt that started it, otherwise a message box.
void MostraVersao(const char* versao);

// The record file named among the arguments (QCoreApplication::arguments(), the program's
// name first, Qt's own options already taken out), as an absolute path; none when no file is
// named.
std::optional<std::filesystem::path> ArquivoDosArgumentos(const QStringList& argumentos);

// Opens `arquivo` in the main window as "&Abrir" would, once the splash over it has closed.
void AbreAoFimDaAbertura(TelaAbertura& abertura, JanelaPrincipal& principal,
                         const std::filesystem::path& arquivo);

}  // namespace quenvara
