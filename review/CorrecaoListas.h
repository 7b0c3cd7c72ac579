// The fixes of a faulty list value that the details window and the main window's summary page
// both offer, with what follows them: adding the value to its list (the question first), or
// relating a country name to an official one (the relation dialog); then the lists saved, the
// user told, and the file validated again.
#pragma once

#include <string_view>

#include "base/CodigosErro.h"
#include "session/Sessao.h"

class QDialog;
class QWidget;

namespace quenvara {

class DialogoRelacaoPais;

namespace CorrecaoListas {

// What follows a change of the lists: the lists saved, `janela` (when given: the window the
// change was made in) hidden, `mensagem` (cp1252) told over `principal`, `janela` closed, and
// the file loaded and validated again against the lists as they now stand. A failure to save
// ends the sequence there (raised to the caller), the new entry staying in memory.
void RefazValidacao(Sessao& sessao, QWidget* principal, std::string_view mensagem,
                    QDialog* janela = nullptr);

// Asks over `pai` whether `valor` is to be added to the list of `inclusao`; on Yes, adds it
// exactly as given and RefazValidacao follows. True when the value was added.
bool IncluiNaLista(Sessao& sessao, const InclusaoLista& inclusao, std::string_view valor,
                   QWidget* pai, QWidget* principal, QDialog* janela = nullptr);

// Shows the relation dialog for the country name `nome`; once the user has built a relation,
// it is added to ListaPRelacionados and RefazValidacao follows. True when it was added.
bool RelacionaPais(Sessao& sessao, DialogoRelacaoPais& relacao, std::string_view nome,
                   QWidget* principal, QDialog* janela = nullptr);

}  // namespace CorrecaoListas

}  // namespace quenvara
