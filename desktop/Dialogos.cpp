#include "desktop/Dialogos.h"

#include <QFileDialog>
#include <utility>

#include "desktop/DialogoPasta.h"

namespace quenvara::Dialogos {

namespace {

Resposta& RespostaAtual() {
    static Resposta resposta;
    return resposta;
}

std::optional<QString> SemVazio(const QString& escolha) {
    if (escolha.isEmpty()) return std::nullopt;
    return escolha;
}

}  // namespace

std::optional<QString> EscolheArquivoCsv(QWidget* pai) {
    const DialogoMostrado dialogo{QStringLiteral("Selecione o arquivo"),
                                  QStringLiteral("Arquivos CSV (*.csv)")};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    return SemVazio(QFileDialog::getOpenFileName(pai, dialogo.titulo, QString(), dialogo.filtro));
}

std::optional<QString> EscolhePasta(QWidget* pai, const QString& instrucao) {
    const DialogoMostrado dialogo{instrucao, QString()};
    if (const Resposta& resposta = RespostaAtual()) return resposta(dialogo);
    DialogoPasta escolha(pai, instrucao, DialogoPasta::AreaDeTrabalho());
    escolha.exec();
    return escolha.PastaEscolhida();
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::Dialogos
