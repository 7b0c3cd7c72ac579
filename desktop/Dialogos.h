// The two file dialogs of the program: choosing the record file to open and choosing the folder
// for the import file. A test may answer them in the user's place through a hook.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace quenvara {

// What a file dialog asks, as the user would see it.
struct DialogoMostrado {
    QString titulo;  // the title, or the instruction of the folder chooser
    QString filtro;  // empty for the folder chooser
    QString pasta;   // the folder the open dialog starts in (empty: the system's choice)
};

namespace Dialogos {

// The open dialog, titled "Selecione o arquivo", filter "Arquivos CSV (*.csv)", starting in the
// folder of the record file opened last (remembered across runs): the chosen file's full name,
// or nothing when cancelled.
std::optional<QString> EscolheArquivoCsv(QWidget* pai);

// Remembers the folder of a record file just opened, for the next open dialog.
void LembraPastaDoArquivo(const QString& arquivo);

// The folder chooser (DialogoPasta) with its instruction text: the chosen folder, or nothing when
// cancelled.
std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao);

// The hook answers a dialog in the user's place (nothing = cancel). An empty hook lets the
// dialogs be shown again.
using Resposta = std::function<std::optional<QString>(const DialogoMostrado&)>;
void DefineResposta(Resposta resposta);

}  // namespace Dialogos

}  // namespace quenvara
