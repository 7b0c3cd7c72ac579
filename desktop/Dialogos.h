// The program's dialogs that ask for a name or a text: choosing the record file to open, a file
// to save a report in and the folder for the import file, and typing a value. A test may answer
// them in the user's place through a hook.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace quenvara {

// What a file dialog asks, as the user would see it.
struct DialogoMostrado {
    QString titulo;         // the title, or the instruction of the folder chooser
    QString filtro;         // empty for the folder chooser
    QString pasta;          // where the dialog starts: a folder (for the folder chooser, the one it
                            // selects), or the name a save dialog proposes; for a text, the text it
                            // starts with
    QString pergunta = {};  // for a text: what the dialog asks for
};

namespace Dialogos {

// The open dialog, titled "Selecione o arquivo", filter "Arquivos CSV (*.csv)", starting in the
// folder of the record file opened last (remembered across runs): the chosen file's full name,
// or nothing when cancelled.
std::optional<QString> EscolheArquivoCsv(QWidget* pai);

// A save dialog titled `titulo`, with one filter ("Arquivos CSV (*.csv)") whose extension is
// added to a name given without it, proposing `sugestao` (a full name): the chosen name, or
// nothing when cancelled.
std::optional<QString> EscolheArquivoParaSalvar(QWidget* pai, const QString& titulo,
                                                const QString& filtro, const QString& sugestao);

// Remembers the folder of a record file just opened, for the next open dialog.
void LembraPastaDoArquivo(const QString& arquivo);

// The folder chooser (DialogoPasta) with its instruction text, opened at the folder chosen last
// (remembered across runs): the chosen folder, or nothing when cancelled.
std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao);

// A dialog titled `titulo` that asks for a text (`pergunta`), starting with `inicial` selected:
// the text typed, or nothing when cancelled.
std::optional<QString> PedeTexto(QWidget* pai, const QString& titulo, const QString& pergunta,
                                 const QString& inicial);

// The hook answers a dialog in the user's place (nothing = cancel). An empty hook lets the
// dialogs be shown again.
using Resposta = std::function<std::optional<QString>(const DialogoMostrado&)>;
void DefineResposta(Resposta resposta);

}  // namespace Dialogos

}  // namespace quenvara
