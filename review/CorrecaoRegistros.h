// The corrections of a record file's fields as the windows make them, over the session's
// (correction/CorrecoesArquivo.h): a value the user typed checked first, a step made, undone or
// made again, the corrections written into the file, and the question before a file with
// corrections not yet written is left. What stops a step is told in the user's words; a record
// file that another program changed is offered to be checked again.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/Sessao.h"

class QWidget;

namespace quenvara::CorrecaoRegistros {

// What the user typed as cp1252; nothing when it holds a character the record file cannot keep
// (the user is told which, over `pai`).
std::optional<std::string> TextoDigitado(const QString& texto, QWidget* pai);

// Makes `correcoes` one step of the session's corrections. A value that cannot be written is
// told with its reason, and a value longer than its field is told what the record keeps (the
// step is made); a record file changed on disk is told, and offered to be checked again. The
// fields changed (0: the records held those values already), or nothing when it was not made.
std::optional<std::int64_t> Corrige(Sessao& sessao, const std::vector<Correcao>& correcoes,
                                    QWidget* pai);

// The last step undone, or the last undone step made again; false when there was none or it
// could not be (told as for Corrige).
bool Desfaz(Sessao& sessao, QWidget* pai);
bool Refaz(Sessao& sessao, QWidget* pai);

// "Salvar correções": the corrections written into the record file, and the user told where
// the file as it was is kept. False when there was nothing to write or it could not be written
// (a failure to write is raised to the caller's error guard; a file changed on disk is told as
// in Corrige).
bool Salva(Sessao& sessao, QWidget* pai);

// Before the record file is left (another file opened, the program closed) while corrections
// are not yet written: "Sim" writes them, "Não" leaves them, "Cancelar" stays. True when the
// caller may go on.
bool ConfirmaSaida(Sessao& sessao, QWidget* pai);

}  // namespace quenvara::CorrecaoRegistros
