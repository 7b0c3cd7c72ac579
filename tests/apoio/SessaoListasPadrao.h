// A session over the lists of a small shop (DefineListasPadrao), saved in a private folder, and
// an interaction that records what the session says and answers from a script: the start of the
// tests that drive the working session.
#pragma once

#include <gtest/gtest.h>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"

namespace quenvara::teste {

class SessaoListasPadrao : public ::testing::Test {
  protected:
    SessaoListasPadrao() {
        ListasReferencia listas;
        DefineListasPadrao(listas);
        SalvaLista(listas, pasta_ / "Listas.lst");
        EXPECT_EQ(sessao_.CarregaListas(), SituacaoListas::Carregadas);
    }

    PastaTemporaria pasta_;
    InteracaoRoteirizada interacao_;
    Sessao sessao_{interacao_, pasta_ / "Listas.lst"};
};

}  // namespace quenvara::teste
