/*
 * Carries a list correction from the user's choice to the new validation. IncluiNaLista and
 * RelacionaPais each refuse an unfit value first, then ask the user, then change the session's
 * lists, and both end in RefazValidacao. Nothing is changed or saved before the user has agreed.
 */
#include "review/CorrecaoListas.h"

#include <QDialog>
#include <optional>
#include <string>

#include "desktop/CaixaMensagem.h"
#include "review/DialogoRelacaoPais.h"
#include "review/TextosCorrecao.h"
#include "session/ValoresLista.h"

namespace quenvara::CorrecaoListas {

namespace {

constexpr std::string_view kFimPergunta = "'?";

}  // namespace

void RefazValidacao(Sessao& sessao, QWidget* principal, std::string_view mensagem,
                    QDialog* janela) {
    sessao.SalvaLista();
    // Hidden before the message, so that the message stands over the main window alone; the
    // rejection has to wait until the message is closed.
    if (janela) janela->hide();
    CaixaMensagem::Mensagem(principal, mensagem);
    // Ends the window's modal showing once the calling handler returns.
    if (janela) janela->reject();
    // The main window hears of the new results and shows them.
    sessao.Revalida();
}

bool IncluiNaLista(Sessao& sessao, const InclusaoLista& inclusao, std::string_view valor,
                   QWidget* pai, QWidget* principal, QDialog* janela) {
    // Checked before the question, so the user is never asked about a value that would then be
    // refused.
    if (const std::string motivo = RecusaValorLista(inclusao, valor); !motivo.empty()) {
        CaixaMensagem::Mensagem(pai, motivo);
        return false;
    }
    const TextosCorrecao& textos = TextosDaCorrecao(inclusao.correcao);
    std::string pergunta;
    // The list has the value but for letter case or accents: the record is what needs
    // correcting, and the question says so first.
    if (const std::optional<std::string> variante =
            VarianteNaLista(sessao.Listas().*inclusao.lista, valor)) {
        pergunta += "Atenção: a lista já tem "_cp;
        pergunta += *variante;
        pergunta +=
            ", só com outras maiúsculas, acentos ou espaços. Em vez de incluir o valor, corrija o "
            "registro (\"Corrigir para "_cp;
        pergunta += *variante;
        pergunta += "\").\r\r";
    }
    pergunta += textos.pergunta;
    pergunta += valor;
    pergunta += kFimPergunta;
    if (!CaixaMensagem::Pergunta(pai, textos.legenda, pergunta)) return false;
    sessao.AcrescentaNaLista(inclusao.lista, std::string(valor));
    // The file is loaded again in here, so a value that views the session's tables must not be
    // read after this call.
    RefazValidacao(sessao, principal, textos.sucesso, janela);
    return true;
}

bool RelacionaPais(Sessao& sessao, DialogoRelacaoPais& relacao, std::string_view nome,
                   QWidget* principal, QDialog* janela) {
    if (const std::string motivo = RecusaNomeRelacionado(nome); !motivo.empty()) {
        // With no window of its own to stand over, the refusal is shown over the main window.
        CaixaMensagem::Mensagem(janela ? janela : principal, motivo);
        return false;
    }
    const std::optional<std::string> relacionamento = relacao.PedeRelacao(nome);
    // Cancelled, or confirmed with no relation built: the lists stay as they were and no
    // validation runs.
    if (!relacionamento) return false;
    sessao.AcrescentaRelacao(*relacionamento);
    RefazValidacao(sessao, principal, TextosDaCorrecao(CorrecaoErro::RelacionaPais).sucesso,
                   janela);
    return true;
}

}  // namespace quenvara::CorrecaoListas
