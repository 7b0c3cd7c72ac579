// Reaching into a working session as only a test may: to set up tables and state that no load
// of a file could give (an error row of an unknown code, a record painted by hand), and to tell
// its listeners that they changed.
#pragma once

#include <string>

#include "session/Sessao.h"

namespace quenvara::teste {

struct AcessoSessao {
    static TabelaRegistros& Registros(Sessao& sessao) { return sessao.registros_; }
    static TabelaErros& Erros(Sessao& sessao) { return sessao.erros_; }
    static ListasReferencia& Listas(Sessao& sessao) { return sessao.listas_; }
    static void DefineArquivoAberto(Sessao& sessao, bool aberto) { sessao.arquivoAberto_ = aberto; }
    static void DefineNomeArquivoGerado(Sessao& sessao, std::string nome) {
        sessao.nomeArquivoGerado_ = std::move(nome);
    }
    // The record count as a load would have left it: the records of the table.
    static void ContaRegistros(Sessao& sessao) {
        sessao.qtdRegistros_ = sessao.registros_.QtdRegistros();
    }
    static void Avisa(Sessao& sessao, MudancaSessao mudanca) { sessao.Avisa(mudanca); }
};

}  // namespace quenvara::teste
