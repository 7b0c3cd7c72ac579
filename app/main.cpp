// quenvara: the desktop program.
#include "app/ArgumentosPrograma.h"
#include "app/JanelaPrincipal.h"
#include "app/TelaAbertura.h"
#include "desktop/Aplicacao.h"
#include "desktop/InteracaoDesktop.h"
#include "lists/ArquivoListas.h"
#include "review/DialogoRelacaoPais.h"
#include "review/JanelaDetalhes.h"
#include "session/Sessao.h"

int main(int argc, char** argv) {
    if (quenvara::PedeVersao(argc, argv)) {
        quenvara::MostraVersao(QUENVARA_VERSAO);
        return 0;
    }
    quenvara::Aplicacao aplicacao(argc, argv);

    // The working session, which talks to the user through the windows, then the windows in
    // their order.
    quenvara::InteracaoDesktop interacao;
    quenvara::Sessao sessao(interacao, quenvara::CaminhoListasPadrao());
    quenvara::JanelaPrincipal principal(sessao, interacao);
    quenvara::TelaAbertura abertura;
    quenvara::JanelaDetalhes detalhes(sessao);
    quenvara::DialogoRelacaoPais relacao(sessao);
    principal.DefineJanelas(&abertura, &detalhes, &relacao);
    detalhes.DefineJanelas(&principal, &relacao);

    // Without "Listas.lst" the user has been told, and the program cannot be used.
    if (principal.DeveEncerrar()) return 1;

    // A record file named on the command line ("Abrir com") is opened once the splash is gone.
    if (const auto arquivo = quenvara::ArquivoDosArgumentos(aplicacao.arguments()))
        quenvara::AbreAoFimDaAbertura(abertura, principal, *arquivo);
    principal.show();
    return aplicacao.exec();
}
