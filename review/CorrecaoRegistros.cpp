/*
 * Runs the session's correction steps for the windows and turns their outcome into messages.
 * Corrige, Desfaz, Refaz and Salva pass their step to Executa, which sorts the failures: some are
 * told here, a file failure goes on to the caller. ConfirmaSaida builds on Salva, so leaving a
 * file depends on the same outcome as saving it.
 */
#include "review/CorrecaoRegistros.h"

#include <algorithm>
#include <utility>

#include "base/Texto.h"
#include "correction/ValorCorrigido.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/TextoQt.h"

namespace quenvara::CorrecaoRegistros {

namespace {

// The record file changed on disk since it was loaded: told, and checked again if the user
// wants (the corrections not yet written are made again on the records that did not change).
void OfereceRevalidacao(Sessao& sessao, const ArquivoAlteradoNoDisco& falha, QWidget* pai) {
    std::string texto(falha.Texto());
    texto +=
        "\r\rDeseja conferi-lo de novo agora? As correções ainda não gravadas são feitas de novo "
        "nos registros que não mudaram."_cp;
    if (CaixaMensagem::Pergunta(pai, "Arquivo alterado", texto)) sessao.RevalidaArquivoAlterado();
}

// Runs a step of the corrections; what stops it is told. False when it did not run.
template <typename Passo>
bool Executa(Sessao& sessao, QWidget* pai, Passo&& passo) {
    // Handlers are tried in order, so the general Falha stands last; placed earlier it could take
    // the failures that need their own treatment. After a changed file the result is false even
    // when the user had it checked again: the step itself is not repeated.
    try {
        std::forward<Passo>(passo)();
        return true;
    } catch (const ArquivoAlteradoNoDisco& falha) {
        OfereceRevalidacao(sessao, falha, pai);
    } catch (const FalhaArquivo&) {
        throw;  // the error box names the file and the reason
    } catch (const Falha& falha) {
        CaixaMensagem::Mensagem(pai, falha.Texto());
    }
    return false;
}

}  // namespace

std::optional<std::string> TextoDigitado(const QString& texto, QWidget* pai) {
    const std::optional<CaractereForaDoCp1252> fora = PrimeiroForaDoCp1252(texto);
    if (!fora) return CpDeQ(texto);
    std::string mensagem(
        "O valor digitado tem um caractere que o arquivo de vendas não pode guardar (o "
        "Windows-1252 não o tem): o "_cp);
    mensagem += std::to_string(fora->posicao);
    mensagem += "º, de código U+"_cp;
    // At least four hexadecimal digits, filled with zeros and in capitals: code 0x142 is shown as
    // U+0142, 0x3a9 as U+03A9, and 0x1f600 keeps its five digits.
    mensagem += QStringLiteral("%1")
                    .arg(static_cast<uint>(fora->ponto), 4, 16, QLatin1Char('0'))
                    .toUpper()
                    .toStdString();
    mensagem += ". Digite o valor sem ele.";
    CaixaMensagem::Mensagem(pai, mensagem);
    return std::nullopt;
}

std::optional<std::int64_t> Corrige(Sessao& sessao, const std::vector<Correcao>& correcoes,
                                    QWidget* pai) {
    std::int64_t alterados = 0;
    // Nothing returned means the step failed or was stopped, which differs from a step that ran
    // and changed 0 fields.
    if (!Executa(sessao, pai, [&] { alterados = sessao.Corrige(correcoes); })) return std::nullopt;
    // What a record keeps of a value too long for its field, said once per field.
    std::vector<int> avisados;
    for (const Correcao& correcao : correcoes) {
        if (std::find(avisados.begin(), avisados.end(), correcao.coluna) != avisados.end()) {
            continue;
        }
        const std::string aviso = AvisoLarguraCorrigido(correcao.coluna, correcao.texto);
        // A column is noted only once it has a warning, so a short text does not hide a longer one
        // for the same column later in the step.
        if (aviso.empty()) continue;
        avisados.push_back(correcao.coluna);
        // When no field changed, no record was cut short by this step, and the warning is left
        // out.
        if (alterados > 0) CaixaMensagem::Mensagem(pai, aviso);
    }
    return alterados;
}

bool Desfaz(Sessao& sessao, QWidget* pai) {
    bool feito = false;
    // Both parts are needed: Executa tells whether the call ran without failure, feito whether
    // there was a step to undo.
    return Executa(sessao, pai, [&] { feito = sessao.Desfaz(); }) && feito;
}

bool Refaz(Sessao& sessao, QWidget* pai) {
    bool feito = false;
    return Executa(sessao, pai, [&] { feito = sessao.Refaz(); }) && feito;
}

bool Salva(Sessao& sessao, QWidget* pai) {
    std::int64_t gravados = 0;
    // A failure already told and a save with nothing to write end alike, without the success
    // message.
    if (!Executa(sessao, pai, [&] { gravados = sessao.SalvaCorrecoes(); }) || gravados == 0) {
        return false;
    }
    std::string mensagem;
    mensagem += gravados == 1 ? "A correção foi gravada no arquivo:"_cp
                              : "As correções foram gravadas no arquivo:"_cp;
    mensagem += '\r';
    mensagem += TextoDoCaminho(sessao.NomeArquivo());
    mensagem += "\r\rO arquivo como estava antes ficou guardado em:\r";
    mensagem += TextoDoCaminho(sessao.NomeCopiaArquivo());
    CaixaMensagem::Mensagem(pai, mensagem);
    return true;
}

bool ConfirmaSaida(Sessao& sessao, QWidget* pai) {
    const std::int64_t pendentes = sessao.CorrecoesPendentes();
    if (pendentes == 0) return true;
    std::string pergunta;
    if (pendentes == 1) {
        pergunta += "Há 1 correção que ainda não foi gravada no arquivo:"_cp;
    } else {
        pergunta += "Há ";
        pergunta += std::to_string(pendentes);
        pergunta += " correções que ainda não foram gravadas no arquivo:"_cp;
    }
    pergunta += '\r';
    pergunta += TextoDoCaminho(sessao.NomeArquivo());
    pergunta += pendentes == 1 ? "\r\rDeseja gravá-la agora? (\"Não\" a deixa de lado.)"_cp
                               : "\r\rDeseja gravá-las agora? (\"Não\" as deixa de lado.)"_cp;
    switch (CaixaMensagem::PerguntaComCancelar(pai, "Correções não gravadas"_cp, pergunta)) {
        case CaixaMensagem::RespostaTresVias::Sim:
            // Leaving depends on the save: if it did not go through, the answer is false and the
            // user stays with the corrections still pending.
            return Salva(sessao, pai);
        case CaixaMensagem::RespostaTresVias::Nao:
            // Nothing is discarded here; the caller merely gets leave to go on.
            return true;
        case CaixaMensagem::RespostaTresVias::Cancelar:
            break;
    }
    return false;
}

}  // namespace quenvara::CorrecaoRegistros
