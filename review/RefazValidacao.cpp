#include "review/RefazValidacao.h"

#include "app/desktop/CaixaMensagem.h"
#include "app/desktop/Unit1.h"
#include "review/Unit2.h"

namespace quenvara {

void RefazValidacao(TForm1& principal, TForm2& detalhes, std::string_view mensagem) {
    principal.SalvaLista();
    detalhes.hide();
    CaixaMensagem::Mensagem(&principal, mensagem);
    // Ends the details window's modal showing once the calling handler returns.
    detalhes.reject();
    principal.LimpaGrades();
    if (!principal.CarregarArquivo(principal.Dados().NomeArquivo)) return;
    principal.MostraResultadoCarga();
}

}  // namespace quenvara
